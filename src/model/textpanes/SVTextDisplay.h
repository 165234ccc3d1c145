#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVPaintSurface.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/interface/SVTextInterface.h"
#include "model/keys/SVTextPane.h"

#include <list>
#include <memory>
#include <string>

class SVCommandUIObjectImp;
class SVKeyEvent;
class SVKeyListener;
class SVMouseEvent;
class SVNotification;
class SVRangeSpec;
class SVScrollable;
class SVTextPaneCommandFactory;

// The pane that shows one text and mediates what the writer does to it. It keeps its own copy of
// the selection (one text may be shown by several panes, and each puts its own back into the text
// when it becomes active), points the text's drawing at itself while it draws, runs keys through
// its key handler factory and mouse events through its mouse listener, scrolls ranges into view,
// replaces the selection, runs numbered commands through a replaceable command factory and follows
// the notices of its text. The platform side (paint surface, focus, scrolling, refresh) belongs to
// the derived panes. Every operation on a pane without a text does nothing and answers the
// neutral value. Main thread only.
//
// Bases: the draw preparation first, then the text pane (whose first base is the display pane, the
// sender of the pane's notices), the observer and the undoable.
class SVTextDisplay : public SVDrawPrepMgr, public SVTextPane, public SVObserver, public SVUndoable {
public:
    static constexpr char kSelectionChanged[] = "Selection Changed";
    static constexpr char kSelectionDidChange[] = "Selection Did Change";
    static constexpr char kUserChangedSelection[] = "User Changed Selection";
    static constexpr char kTextPaneDestroyed[] = "Text Pane Destroyed";
    static constexpr char kPaneActivated[] = "Pane Activated";
    static constexpr char kMaxScrollCheck[] = "Check to see if max scroll changed";
    static constexpr char kSceneDoubleClick[] = "scene double click";
    static constexpr char kDocumentOpening[] = "document is being opened";
    static constexpr char kDocumentOpened[] = "document has finished opening";
    // The clipboard types of a drop: the program's scrap and plain text.
    static constexpr char kScrapType[] = "example.scrivora.scrap.galley";
    static constexpr char kPlainTextType[] = "public.utf8-plain-text";

    // Installs a plain command factory; the stored selection is {0, 0}.
    SVTextDisplay();
    // Posts "Text Pane Destroyed" (observers may only compare the sender's address: the pane is
    // half gone) and takes the pane out of every registration of the notification centre.
    ~SVTextDisplay() override;

    // ---- drawing ----
    SVPaintSurface GetPaintSurface() override = 0;
    // Saves the text's paint surface and attaches the pane's. Outside an interaction, a selection
    // the text took meanwhile (another pane, a command) becomes the pane's, then the pane's stored
    // selection goes back into the text.
    void BeginDrawing() override;
    // Gives the text back the paint surface that BeginDrawing saved.
    void EndDrawing() override;
    virtual void LockFocus() {}
    virtual void UnlockFocus() {}

    // ---- selection ----
    // Selects the range in the text and stores it (with its notices); with redraw inside
    // BeginDrawing and EndDrawing.
    void SetSelection(const SVRangeSpec& range, bool redraw) override;
    // Stores the text's selection when its start or end moved; a focused pane whose selection
    // shrank refreshes and tells its controller of a scroll.
    virtual void UpdateSelection();
    // The stored selection: the pane's own, also "remembered" while another pane is active.
    SVGenericRange<int> GetStoredRange() const { return mStoredSelection; }
    // UpdateSelection, SyncScrollPosition and Refresh.
    void SyncSelection();
    RangeList GetSelectedRanges() const override;
    // Nothing for an empty list; else the first range is selected (no redraw) and kept in view.
    void SelectRanges(const RangeList& ranges) override;
    void SetSelectedRanges(const RangeList& ranges) { SelectRanges(ranges); }
    // The character format at the selection, kept up to date with it.
    const SVFontDesc& GetCurrentFont() const { return mCurrentFont; }
    // The current font read again from the text at the stored selection.
    void RefreshCurrentFont();
    // The format the next typed characters take (a caret's format); the current font follows.
    void SetTypingFont(const SVFontDesc& font);

    // ---- scrolling ----
    virtual SVGenericPoint<int> GetScrollPosition() const = 0;
    virtual void NotifyScrolled() = 0;
    // Hands the text the pane's bounds as its view, then SyncScrollPosition.
    void UpdateViewRect();
    // Scrolls the text by the two scroll commands and follows it.
    void Scroll(int horizontal, int vertical) override;
    // Scrolls the range into view with the mode's placement (0 plain, 1 a new selection, 2 a found
    // place, 4 a window command) and follows it.
    void ScrollToRange(int mode, const SVRangeSpec& range);
    // The pane takes the text's scroll position.
    void SyncScrollPosition();
    virtual void OnScrollPositionChanged() {}
    // Whether the character at the start of the selection lies wholly inside the visible area.
    bool IsSelectionStartVisible() const;
    // From the top of the visible area to the top of that character, in the text's units.
    int GetCaretOffsetFromTop() const;
    // The text's scrolling; null when it has none.
    virtual SVScrollable* GetScrollable() const = 0;

    // ---- the platform side ----
    void Refresh() override = 0;
    virtual void EnableInteraction() = 0;
    virtual void DisableInteraction() = 0;
    virtual bool IsFocused() const = 0;
    // Points the text's drawing at the pane's paint surface.
    virtual void AttachGraphics() = 0;
    virtual SVUndoable* GetTextUndoable() const = 0;
    virtual SVKeyListener* GetTextKeyListener() const = 0;
    // After the selection notices, with the range stored before.
    virtual void SelectionDidChange(const SVGenericRange<int>& previous);
    // When the pane's own text changed or asked for a redisplay while the pane has the focus.
    virtual void TextDidChange() {}

    // ---- notices ----
    // Registers for the notices of the pane's text (and the few from anyone); the owning view
    // calls it once it is built.
    void StartObserving();
    void Notify(const SVNotification& notification) override;

    // ---- activation, text ----
    // Reattaches the text to this pane (in one change batch) and posts "Pane Activated".
    void Activate() override;
    // The text is told this pane shows it, draws into its surface, takes its mouse listener and
    // its stored selection.
    void AttachToText();
    std::list<std::string> GetAcceptedDataTypes() const;
    // Lays the whole text out again inside a change batch.
    void Relayout();

    // ---- input ----
    // The key entry of the pane: a handler of the key handler factory runs it; answers nonzero
    // when the key was handled. A handler's exception passes on, the pane restored.
    int HandleKeyEvent(const SVKeyEvent& event);
    bool ForwardKeyEvent(const SVKeyEvent& event);
    void MouseDownInText(const SVMouseEvent& event);
    void MouseDraggedInText(const SVMouseEvent& event);
    void MouseUpInText(const SVMouseEvent& event);
    bool IsInteracting() const { return mInteracting; }
    void SetInteracting(bool interacting) { mInteracting = interacting; }

    // ---- editing ----
    // Replaces the stored selection with the text as one undo step; a selection holding tracked
    // changes is left alone.
    void ReplaceSelection(const std::string& text, bool selectInserted);
    // Inserts dropped data at an offset. A move within the same text removes the dragged selection
    // (and the space the smart extension takes with it) first; the offset then moves back by the
    // characters removed before it. A move into the dragged selection itself changes nothing.
    void DropText(const SVTextInterface::DropData& data, int offset, bool fromSameText, bool copy);

    // ---- commands ----
    // Runs the command the factory makes for the id; 0 when it makes none.
    int ExecuteCommand(int commandID);
    // Validates the item through the command for its id; an id without one disables it.
    int UpdateCommand(SVCommandUIObjectImp& item);
    // Takes the factory over (the one before is deleted); null is refused.
    void SetCommandFactory(SVTextPaneCommandFactory* factory);
    SVTextPaneCommandFactory& GetCommandFactory() const { return *mCommandFactory; }

    // ---- undo ----
    SVUndoMgr* GetUndoMgr() const override;
    std::unique_ptr<SVUndoObject> CreateUndoObject(int actionID) override;

protected:
    // Replaces the stored selection without a notice (a pane remembering its text's selection).
    void SetStoredRange(const SVGenericRange<int>& range) { mStoredSelection = range; }

private:
    void StoreSelection(const SVGenericRange<int>& range);
    void PostFromPane(const std::string& name);

    SVGenericRange<int> mStoredSelection{0, 0, false};
    bool mInteracting = false;
    std::unique_ptr<SVTextPaneCommandFactory> mCommandFactory;
    bool mHasSavedSurface = false;
    SVPaintSurface mSavedSurface;
    SVFontDesc mCurrentFont;
    bool mDocumentOpening = false;
};
