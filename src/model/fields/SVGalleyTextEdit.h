#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/fields/SVEdit.h"
#include "model/textcommands/SVGalleyCmdHandler.h"
#include "model/textpanes/SVTextDisplay.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SVAttributedString;
class SVCommandUIObject;
class SVGalleyText;
class SVGraphics;
class SVKey;
class SVMouseEvent;

// A small editable text (one line or a few lines) over its own Galley text, like a miniature text
// pane: panels, scene summaries and board items put one inside a platform view, which completes
// it (drawing, geometry, focus) and feeds it keys and clicks. It reports its editing to its own
// handlers as messages, turns the web and mail addresses of a text it is given into links that a
// click opens, sizes its text's page to the view (a single-line field grows with its text) and
// runs the shared commands against its own text. Main thread only.
class SVGalleyTextEdit : public SVEdit, public SVTextDisplay {
public:
    static constexpr char kEditModified[] = "Edit Modified";
    static constexpr char kEscapeKeyPressed[] = "Edit Escape Key Pressed";
    static constexpr char kLoseFocus[] = "Edit Lose Focus";
    static constexpr int kUndoCommand = 11;
    static constexpr int kPasteCommand = 14;
    static constexpr int kRedoCommand = 28;
    // The narrowest page of a single-line field.
    static constexpr int kMinimumLineWidth = 1000;
    // The style bit that marks the placeholder's drawing.
    static constexpr std::uint64_t kPlaceholderStyle = 0x80000000;

    struct Margins {
        int left = 3;
        int top = 3;
        int widthExtra = 0;
        int heightExtra = 0;
    };

    explicit SVGalleyTextEdit(std::uint8_t flag);
    ~SVGalleyTextEdit() override;

    // ---- the text ----
    std::string GetTextUTF8() const override;
    // Replaces the whole text, puts the caret at the start and links the addresses in it.
    void SetText(const std::string& text) override;
    std::u16string GetText16(int caseStyles, int removePlaceholders) const;
    void GetAttributedText(SVAttributedString& out) const;
    void SetAttributedText(const SVAttributedString& text);
    // Copies the source's styled text and links its addresses; without a source the selection is
    // deleted and the caret goes to the start.
    void SetTextFrom(const SVGalleyText* source);
    SVGalleyText* GetGalleyText() const { return mText.get(); }
    std::shared_ptr<SVGalleyText> GetSharedText() const { return mText; }
    // Links every address of the text, which must hold exactly what is given.
    void DetectLinks(const std::string& text);

    // ---- set-up ----
    void Initialize(const SVGenericRect<int>& bounds, const std::string& text, bool multiLine, bool flag);
    void Initialize(const SVGenericRect<int>& bounds, const SVAttributedString& text, bool multiLine, bool flag);
    // Adopts the shared text: the field takes the text's font at the selection and tracks its
    // clicks.
    void Initialize(const SVGenericRect<int>& bounds, std::shared_ptr<SVGalleyText> text, bool multiLine, bool flag);
    void Relayout(const SVGenericRect<int>& bounds);
    bool IsMultiLine() const { return mMultiLine; }
    bool IsFlagSet() const { return mFlag != 0; }

    // ---- look ----
    // Stores the font with its size cut to whole points and applies it to the range.
    void SetFont(const SVFontSpec& font, const SVRangeSpec& range);
    const SVFontSpec& GetFont() const { return mFont; }
    void SetMargins(int left, int top, int right, int bottom);
    void SetMargins(int value);
    const Margins& GetMargins() const { return mMargins; }
    void SetFramed(bool framed) { mFramed = framed; }
    bool IsFramed() const { return mFramed; }
    void SetPlaceholder(const std::string& placeholder) { mPlaceholder = placeholder; }
    const std::string& GetPlaceholder() const { return mPlaceholder; }
    void SetPlaceholderColor(const SVColor& color) { mPlaceholderColor = color; }
    // Grey 0xA4A4 while none is set.
    SVColor GetPlaceholderColor() const;
    void SetBackgroundColor(const SVColor& color);
    SVColor GetBackgroundColor() const;
    void SetCommandContext(int context) { mCommandContext = context; }
    int GetCommandContext() const { return mCommandContext; }
    // The rectangle inside the margins.
    SVGenericRect<int> InsetByMargins(const SVGenericRect<int>& rect) const;

    // ---- drawing, layout ----
    // The background, the text, the placeholder of an empty text, then the frame (light when
    // full, dark otherwise).
    void Draw(SVGraphics& graphics, bool full);
    virtual void Invalidate() = 0;
    virtual void UpdateLayout(const SVGenericRect<int>& bounds, bool flag) = 0;
    virtual void PrepareLayout(const SVGenericRect<int>& bounds) = 0;
    virtual SVGraphics CreateGraphics() = 0;
    // The page from the inset bounds: several lines take the view's width at the pane's scale, one
    // line its text's measured width (at least 1000).
    void RecalcPageRect(const SVGenericRect<int>& bounds);
    virtual void AdjustPageRect(SVGenericRect<int>&) {}
    // The text recomputes its scroll state.
    void UpdateViewRect();
    void BeginDrawing() override {}
    void EndDrawing() override {}

    // ---- editing ----
    // Types the key with the font that was at the caret; a single-line field ignores Enter and
    // widens its page to its text. Sends "Edit Modified".
    virtual void TypeKey(const SVKey& key);
    // Types the whole text once (a composed or multi-character input) the same way, with one
    // "Edit Modified"; empty text does nothing.
    void TypeText(const std::string& text);
    void ClickAt(const SVGenericPoint<int>& point);
    void SelectWordAt(const SVGenericPoint<int>& point);
    void DragTo(const SVMouseEvent& event);
    void RunNavigationKey(const SVKey& key);
    void SelectRange(const SVRangeSpec& range, bool redraw);
    SVGenericRange<int> GetSelection() const;
    virtual void BeginEditing();
    virtual void EndEditing();
    bool IsEditing() const { return mEditing; }

    // ---- commands ----
    // Paste answers true whatever the clipboard holds; other ids run the pane's command, stamped
    // with the command context; an unknown id answers false.
    bool ExecuteCommand(int commandID);
    // Undo and Redo are always disabled in a field; other ids through the pane's command.
    bool UpdateCommand(SVCommandUIObject& item);
    void Paste();
    void Copy();
    void Cut();
    virtual void CreateCommandHandler();
    void SetCommandHandler(std::unique_ptr<SVGalleyCmdHandler> handler) { mCommandHandler = std::move(handler); }
    SVGalleyCmdHandler& GetCommandHandler() const { return *mCommandHandler; }

    // ---- messages ----
    void PostLoseFocus();
    void PostEscapeKey();
    void PostTabKey(bool shift);

    // ---- links ----
    // The engine's call for a link: a release that leaves the caret strictly inside the link's
    // range (not after a key) opens its address through the application launcher, which opens
    // only web and mail addresses.
    void OnLinkEvent(int linkStart, int linkEnd, int verb, const std::string& url);

    // ---- the text display's platform side ----
    SVTextInterface* GetText() const override;
    SVGenericRect<int> GetContentRect() const override;
    SVGalleyTextScroller* GetScroller() const override;
    SVGenericRect<int> ConvertTextRect(const SVGenericRect<int>& rect) const override { return rect; }
    SVScriptInterface* GetScript() override { return nullptr; }
    void HandleKey(SVKeyEvent& event) override;
    SVScrollable* GetScrollable() const override;
    SVGenericPoint<int> GetScrollPosition() const override;
    void NotifyScrolled() override {}
    // A field redraws through its view.
    void Refresh() override { Invalidate(); }
    void EnableInteraction() override {}
    void DisableInteraction() override {}
    // While it edits: the field edits exactly while its view has the focus.
    bool IsFocused() const override { return mEditing; }
    void AttachGraphics() override;
    SVUndoable* GetTextUndoable() const override;
    SVKeyListener* GetTextKeyListener() const override;
    // The view's rectangle (the platform half answers it).
    virtual SVGenericRect<int> GetViewRect() const = 0;

protected:
    // Widens a single-line field's page to its text in the font.
    void WidenToText(const SVFontSpec& font);
    void SendEditModified();

private:
    void Adopt(std::shared_ptr<SVGalleyText> text);
    // Runs the typing, then gives the typed text the font that was at the caret and widens a
    // single line to it; sends "Edit Modified".
    void TypeInCaretFont(const std::function<void()>& type);
    int MeasureText(const SVFontSpec& font);

    std::shared_ptr<SVGalleyText> mText;
    Margins mMargins;
    bool mFramed = true;
    bool mMultiLine = true;
    std::unique_ptr<SVGalleyCmdHandler> mCommandHandler;
    std::uint8_t mFlag;
    std::string mPlaceholder;
    SVFontSpec mFont;
    SVColor mPlaceholderColor = SVColor::NoColor();
    int mCommandContext = 2;
    bool mEditing = false;
};
