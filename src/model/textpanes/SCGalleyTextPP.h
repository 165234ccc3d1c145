#pragma once

#include "core/kernel/SVPlug.h"
#include "model/ruler/SVRulerClient.h"
#include "model/spelling/SVSpellCheckedTextPane.h"
#include "model/textpanes/SVTextDisplay.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class SVGalleyText;
class SVGalleyTextViewHost;
class SVKey;

// The text pane behind every script and rich-text view: the text display over a weak link to its
// text and over the view that shows it (null for a pane without a view). The view hands it every
// key (two encodings of the modifiers), every press and release; it maps the first four function
// keys to commands, brackets drawing with the view's focus, centres the page in the view, scrolls
// and ticks the text's idle work while its window is the key window. The ruler above its view
// reads and changes the selection's indents and tab stops through it, recorded by the text's undo
// manager and followed through the pane's notices. It checks spelling as the writer types through
// the checker its owner gives it.
class SCGalleyTextPP : public SVSocket<SVGalleyText>,
                       public SVRulerClient,
                       public SVTextDisplay,
                       public SVSpellCheckedTextPane {
public:
    // The platform modifier bits of HandleKeyDown.
    static constexpr unsigned long kCommandFlag = 0x100000;
    static constexpr unsigned long kOptionFlag = 0x80000;
    static constexpr unsigned long kShiftFlag = 0x20000;
    static constexpr unsigned long kControlFlag = 0x40000;
    // The key codes of the modifier keys, as HandleKey reads a key's platform key code.
    static constexpr std::uint16_t kCommandKeyCode = 55;
    static constexpr std::uint16_t kShiftKeyCode = 56;
    static constexpr std::uint16_t kOptionKeyCode = 58;
    static constexpr std::uint16_t kControlKeyCode = 59;
    static constexpr std::uint32_t kFirstFunctionKey = 0x2000D;
    static constexpr std::uint32_t kLastFunctionKey = 0x2001B;
    static constexpr std::uint32_t kTabKey = 0x20007;

    explicit SCGalleyTextPP(SVGalleyTextViewHost* view = nullptr);
    // Takes the pane off its text (when the text still draws through it) and out of every
    // registration.
    ~SCGalleyTextPP() override;

    // Installs the pane's key handler factory, clears the ruler guide and registers for the
    // pane's "Appearance Changed".
    virtual void Initialize();
    // Links the pane to the text (a dead or empty pointer links it to none), gives it a new mouse
    // listener over the text and registers for the text's link and pagination notices.
    virtual void Connect(const std::weak_ptr<SVGalleyText>& text);
    void InitializeAndConnect(const std::weak_ptr<SVGalleyText>& text);
    void PlugDestroyed(const SVPlug<SVGalleyText>* plug) override;

    // The linked text while it lives; null otherwise.
    SVGalleyText* GetGalleyText() const;
    bool HasText() const { return GetGalleyText() != nullptr; }
    SVGalleyTextViewHost* GetView() const { return mView; }

    // ---- keys ----
    // A key with the platform's modifier bits; answers handled or a function-key command.
    bool HandleKeyDown(const SVKey& key, unsigned long modifierFlags);
    // A key whose platform key code names the one modifier held (55, 56, 58, 59).
    bool HandleKey(const SVKey& key);
    // A key no handler of the pane took goes to the text, handled when the text used it.
    void HandleKey(SVKeyEvent& event) override;
    // Function key 1 runs application command 11 when enabled, 2 to 4 cut, copy and paste; a key
    // a handler took runs none.
    bool MapKeyToCommand(const SVKeyEvent& event);
    // Control-Tab gives the focus to the window's toolbar.
    bool HandleControlTab(const SVKey& key, unsigned long modifierFlags);
    // Draws the text's changes into the view now when it can draw; else the next paint shows them.
    void DisplayInView();
    // Shows, hides or blinks the caret (the engine's cursor verb) into the view, its focus locked
    // for the call; the view's text input draws around marked text with it.
    void DrawCaret(int verb);

    // ---- mouse ----
    using SVTextPane::MouseDown;
    // A press that a control the text draws takes (TakeControlClick) neither places the caret
    // nor ends in a release in the text.
    void MouseDown(const SVMouseEvent& event, const SVGenericPoint<int>& where);
    void MouseUp(const SVMouseEvent& event) override;
    void MouseDragged(const SVMouseEvent& event) override;

    // ---- selection, layout, scrolling ----
    // The pane keeps the text's selection as its own, without notices ({0x7fffffff, 0} without a
    // text).
    void RememberSelection();
    void UpdateViewRectInBatch();
    // Takes the text's selection and scroll position, then runs the queued drawing when the window
    // is shown.
    void ResyncWithText();
    // The page's rectangle in the view at the engine scale, centred horizontally.
    SVGenericRect<int> GetPageRectInView() const;
    void ScrollAxisBy(int delta, bool vertical);
    void ScrollAxisTo(bool vertical, int value);
    int GetRulerGuide() const { return mRulerGuide; }
    // Brings the window to the front and gives the view the focus.
    void Focus();

    // ---- the ruler's client: each answers 0, false or an empty value without a text ----
    std::int32_t GetZoom() override;
    std::int32_t GetScale() override;
    SVParagraphDesc GetParagraphDesc(const SVRangeSpec& range) override;
    // Applies the descriptor to the text, posts "Text Changed" from the text and draws the change.
    void SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range) override;
    SVGenericRect<int> GetPageRectInView() override { return std::as_const(*this).GetPageRectInView(); }
    std::vector<SVTabStop> GetTabStops(const SVRangeSpec& range) override;
    // The text sets the stop on the range's paragraphs and redraws.
    void SetTabStop(const SVTabStop& stop, const SVRangeSpec& range) override;
    // The default tab of the range's paragraph format, in inches.
    double GetDefaultTabSpacing(const SVRangeSpec& range) override;
    SVGenericPoint<int> GetScrollPosition() override { return mScrollPosition; }
    // Records the guide's x (-1 for none) and redraws the view at once.
    void SetRulerGuide(int x) override;
    void ClearRulerGuide() override;
    void HandleRulerDoubleClick(std::int32_t) override {}
    // True while the text is active: its caret blinks, and the ruler redraws whole.
    bool GetTextIdleState() override;
    // The text's read-only flag.
    bool IsSecure() override;

    // ---- the text display's platform side ----
    SVPaintSurface GetPaintSurface() override;
    void LockFocus() override;
    void UnlockFocus() override;
    void BeginDrawing() override;
    void EndDrawing() override;
    SVGenericPoint<int> GetScrollPosition() const override { return mScrollPosition; }
    void NotifyScrolled() override;
    void Refresh() override;
    void EnableInteraction() override;
    void DisableInteraction() override;
    bool IsFocused() const override;
    bool HasFocus() const override { return IsFocused(); }
    int GetZoomScale() const override;
    SVScrollable* GetScrollable() const override;
    SVUndoable* GetTextUndoable() const override;
    SVKeyListener* GetTextKeyListener() const override;
    void AttachGraphics() override;
    void Notify(const SVNotification& notification) override;

    // ---- the text pane ----
    SVTextInterface* GetText() const override;
    SVGenericRect<int> GetContentRect() const override;
    // Records a new scroll point: refreshes, tells the controller and posts "Scroll Position
    // Changed"; the same point again does nothing.
    void SetScrollPosition(const SVGenericPoint<int>& position) override;
    SVGalleyTextScroller* GetScroller() const override;
    SVGenericRect<int> ConvertTextRect(const SVGenericRect<int>& rect) const override { return rect; }
    SVScriptInterface* GetScript() override { return nullptr; }
    // The idle tick: the text's idle work while the view is the first responder of the key window.
    void TakeAction() override;

protected:
    // Whether a control that the text draws beside its lines (a note's flag) takes the press of
    // a left click; none here.
    virtual bool TakeControlClick(const SVMouseEvent&) { return false; }

private:
    bool RunKey(const SVKeyEvent& event);
    void Unlink();

    SVGalleyTextViewHost* mView;
    SVGalleyText* mText = nullptr;
    std::weak_ptr<SVGalleyText> mWeakText;
    bool mConnected = false;
    bool mControlClicked = false;
    std::int32_t mRulerGuide = -1;
    SVGenericPoint<int> mScrollPosition{0, 0};
};
