#pragma once

#include "core/services/notify/SVObserver.h"

class SVDisplayPane;

// The observer side of the navigator's bottom panes that react to navigation requests: it moves
// the active display pane to the scene or paragraph the user picked in the pane, and shows a
// scene double-clicked in a scene pane in the other panel of a split window of one document.
class SVNavBottomPaneObserver : public SVObserver {
public:
    static constexpr char kNavigateScene[] = "navigate scene";
    static constexpr char kNavigateParagraph[] = "navigate paragraph";
    static constexpr char kSelectParagraph[] = "select paragraph";
    static constexpr char kSceneDoubleClick[] = "scene double click";

    SVNavBottomPaneObserver() = default;
    SVNavBottomPaneObserver(const SVNavBottomPaneObserver&) = delete;
    SVNavBottomPaneObserver& operator=(const SVNavBottomPaneObserver&) = delete;
    ~SVNavBottomPaneObserver() override = default;

    // "navigate scene", "navigate paragraph" and "scene double click"; every other name ("select
    // paragraph" included) is left to the panes.
    void Notify(const SVNotification& notification) override;
    virtual void NavigateToScene(const SVNotification& notification);
    // Address kind 0 moves to a scene, kinds 1 to 5 to an empty range at a text position; any
    // other kind moves nothing. The pane's follow-up runs in every case.
    virtual void NavigateToParagraph(const SVNotification& notification);
    virtual void SceneDoubleClicked();
    // Registers (any sender) for the four names above.
    virtual void StartObservingNavigation();

protected:
    // Runs after a navigation request was handled for the pane; nothing in the base.
    virtual void DidNavigate(SVDisplayPane& /*pane*/) {}
};
