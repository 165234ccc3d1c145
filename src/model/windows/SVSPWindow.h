#pragma once

#include "core/services/notify/SVObserver.h"

class SVScript;
class SVSubject;
class SVSPDocument;
class SVSplitView;
class SVSplitViewState;

// What a script document's window does without a widget: it follows its script and its split
// view. "Got To Scene" from the index cards of the active panel selects that scene's text in the
// other panel; "Drag and Drop Scene" from a scene pane of either panel brings the other panel to
// the same selection (a script text re-syncs, a scene pane takes the dropped scenes). When the
// script changes, the panel without the focus refreshes unless both panels show
// the script text; a layout change of its own split view, or a view-mode change of one of its
// panels, marks the document modified (the layout is saved with it). The platform window makes
// and owns the split view. Main thread only.
class SVSPWindow : public SVObserver {
public:
    SVSPWindow() = default;
    SVSPWindow(const SVSPWindow&) = delete;
    SVSPWindow& operator=(const SVSPWindow&) = delete;
    // Removes every registration of the window.
    ~SVSPWindow() override;

    void Notify(const SVNotification& notification) override;
    // "Got To Scene", "Drag and Drop Scene", "Script Changed" of the window's script and its text
    // (of any sender without a script), "Split View Changed" and "change display mode".
    virtual void RegisterNotifications();
    virtual SVSPDocument* GetSPDocument() const = 0;
    virtual SVSplitView* GetSplitView() const = 0;
    // Applies a valid layout, else the default one of the script text's view mode.
    virtual void SetSplitViewState(const SVSplitViewState& state) = 0;

    // The script of the document, null without one.
    SVScript* GetScript() const;

    static constexpr char kGotToScene[] = "Got To Scene";
    static constexpr char kDragAndDropScene[] = "Drag and Drop Scene";

private:
    void GoToScene(const SVSubject* sender) const;
    void FollowDroppedScenes(const SVSubject* sender) const;
    void RefreshInactivePanel() const;
    void MarkModified() const;
};
