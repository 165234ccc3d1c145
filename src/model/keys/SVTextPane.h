#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "core/services/events/SVMouseListener.h"
#include "core/services/loop/SVPeriodicAction.h"

#include <memory>

class SVGalleyTextScroller;
class SVKeyEvent;
class SVKeyHandlerFactory;
class SVRangeSpec;
class SVTextInterface;

// The base of the panes that show and edit a text: it keeps the pane's key handler factory (which
// a derived pane installs), ticks twice a second while the pane lives (the text's idle work:
// caret blink, deferred drawing; also while the writer types), and passes mouse drags to the
// mouse listener installed on it. Selection and scrolling go to the pane's text and scroller.
class SVTextPane : public SVDisplayPane,
                   public virtual SVScriptPaneInterface,
                   public SVPeriodicAction,
                   public SVMouseListener {
public:
    // Asks the periodic-action factory for the pane's tick; what it throws passes on.
    SVTextPane();
    SVTextPane(const SVTextPane&) = delete;
    SVTextPane& operator=(const SVTextPane&) = delete;
    // Releases the mouse listener, stops the tick, then deletes the key handler factory.
    ~SVTextPane() override;

    // The tick: the text's idle work; nothing without a text.
    void TakeAction() override;
    bool RunsWhileTyping() const override { return true; }

    // The pane's text; null when it shows none.
    virtual SVTextInterface* GetText() const = 0;
    // The area the pane shows its text in.
    virtual SVGenericRect<int> GetContentRect() const = 0;
    // Sets the selection of the pane's text, which the pane must have.
    virtual void SetSelection(const SVRangeSpec& range, bool redraw);
    // Hands the position (horizontal, vertical) to the pane's scroller, which it must have.
    virtual void SetScrollPosition(const SVGenericPoint<int>& position);
    void MouseDragged(const SVMouseEvent& event) override;
    // Scroll commands 1 to 6 in each direction through the pane's scroller; nothing without one.
    virtual void Scroll(int horizontalKind, int verticalKind);
    // The pane's scroller; null when it has none.
    virtual SVGalleyTextScroller* GetScroller() const = 0;
    // A key that no handler of its own took; nothing here. A derived pane hands it to its text
    // and marks the event handled when the text used it.
    virtual void HandleKey(SVKeyEvent& event);
    // The rectangle of the pane's view that a rectangle of its text covers.
    virtual SVGenericRect<int> ConvertTextRect(const SVGenericRect<int>& rect) const = 0;

    // Brings the selection into view through the pane's scroller; nothing without one.
    void ScrollSelectionIntoView();

    // What the tag views chose for the pane: {0, -1, -1} and -1 until they choose.
    SVNavTagCtlrSettings GetTagsPaneSettings() const override { return mTagsPaneSettings; }
    void SetTagsPaneSettings(const SVNavTagCtlrSettings& settings) override { mTagsPaneSettings = settings; }
    int GetTagsSceneIndex() const override { return mTagsSceneIndex; }
    void SetTagsSceneIndex(int index) override { mTagsSceneIndex = index; }
    // What the note and scene panels of the navigator keep for the pane.
    NoteState GetNoteState() const override { return mNoteState; }
    void SetNoteState(const NoteState& state) override { mNoteState = state; }
    NavigatorSceneIndex GetNavigatorSceneIndex() const override { return mNavigatorSceneIndex; }
    void SetNavigatorSceneIndex(const NavigatorSceneIndex& index) override { mNavigatorSceneIndex = index; }

    // The key handler factory (null until a derived pane installs one).
    SVKeyHandlerFactory* GetKeyHandlerFactory() const { return mKeyHandlerFactory.get(); }
    // Installs the factory and deletes the one installed before.
    void SetKeyHandlerFactory(std::unique_ptr<SVKeyHandlerFactory> factory);

    // Installs the listener (taken over, the argument is left empty) and answers the one installed
    // before (possibly empty).
    std::shared_ptr<SVMouseListener> ExchangeMouseListener(std::shared_ptr<SVMouseListener>& listener);
    // The installed listener, or one shared listener that does nothing when none is installed.
    SVMouseListener& GetMouseListener() const;
    // Takes the listener over (null uninstalls), releasing the one installed before.
    void SetMouseListener(std::unique_ptr<SVMouseListener> listener);

private:
    std::unique_ptr<SVKeyHandlerFactory> mKeyHandlerFactory;
    std::unique_ptr<SVPeriodicActionInvoker> mInvoker;
    std::shared_ptr<SVMouseListener> mMouseListener;
    SVNavTagCtlrSettings mTagsPaneSettings;
    NoteState mNoteState;
    NavigatorSceneIndex mNavigatorSceneIndex{-1, 0};
    int mTagsSceneIndex = -1;
};
