/*
 * Turns navigation notifications into movements of a display pane. Notify picks the handler by
 * name; the scene and paragraph handlers take the active pane, create a navigator for it, let it
 * move and then call DidNavigate. A double-clicked scene takes another path: it is shown in the
 * inactive panel of a split window, and DidNavigate is not called. A missing pane, message or
 * navigator ends a request quietly.
 */
#include "model/navigator/SVNavBottomPaneObserver.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVNavigationMessages.h"
#include "model/navigator/SVNavigatorFront.h"
#include "model/panes/SVScenePane.h"
#include "model/textpanes/SVPaneNavigator.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"

#include <memory>

namespace {

SVDisplayPane* ActivePane()
{
    return sv::navigator::ActivePaneAs<SVDisplayPane>();
}

// Null for a pane that is no script pane as well as for a null pane, since dynamic_cast passes
// null through.
SVScriptInterface* ScriptOf(SVDisplayPane* pane)
{
    auto* scriptPane = dynamic_cast<SVScriptPaneInterface*>(pane);
    return scriptPane ? scriptPane->GetScript() : nullptr;
}

} // namespace

void SVNavBottomPaneObserver::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kNavigateScene)
        NavigateToScene(notification);
    else if (name == kNavigateParagraph)
        NavigateToParagraph(notification);
    else if (name == kSceneDoubleClick)
        SceneDoubleClicked();
}

void SVNavBottomPaneObserver::NavigateToScene(const SVNotification& notification)
{
    SVDisplayPane* pane = ActivePane();
    if (!pane)
        return;
    const std::unique_ptr<SVPaneNavigator> navigator = SVPaneNavigator::Create(pane);
    const auto* message = dynamic_cast<const SVNavigateSceneMessage*>(notification.GetMessage());
    if (!navigator || !message)
        return;
    navigator->NavigateToScene(message->GetScene());
    DidNavigate(*pane);
}

void SVNavBottomPaneObserver::NavigateToParagraph(const SVNotification& notification)
{
    SVDisplayPane* pane = ActivePane();
    const auto* message = dynamic_cast<const SVNavigateParagraphMessage*>(notification.GetMessage());
    if (!pane || !message)
        return;
    const std::unique_ptr<SVPaneNavigator> navigator = SVPaneNavigator::Create(pane);
    if (!navigator)
        return;
    const SVParagraphLocator& locator = message->GetLocator();
    // A locator of kind 3 and value 120 becomes the range {120, 120}; kind 0 with value 4 goes to
    // scene 4. For another kind neither branch runs, yet DidNavigate below is still called.
    if (locator.kind >= 1 && locator.kind <= 5) {
        const int position = static_cast<int>(locator.value);
        navigator->NavigateToRange({position, position});
    } else if (locator.kind == 0) {
        navigator->NavigateToScene(static_cast<int>(locator.value));
    }
    DidNavigate(*pane);
}

void SVNavBottomPaneObserver::SceneDoubleClicked()
{
    SVDisplayMgr* displays = SVDisplayMgr::GetInstance().get();
    SVSplitView* split = displays ? displays->GetFrontSplitView() : nullptr;
    SVView* active = split ? split->GetActivePanel() : nullptr;
    auto* scenes = active ? dynamic_cast<SVScenePane*>(active->GetPane()) : nullptr;
    // A scene pane can only have been found by way of split, so split is not null once the first
    // test has passed.
    if (!scenes || !split->IsSplit())
        return;
    const int scene = scenes->GetCurrentSceneIndex();
    SVView* other = split->GetInactivePanel();
    SVDisplayPane* otherPane = other && other != active ? other->GetPane() : nullptr;
    // Only the other panel of the same document shows the scene.
    if (scene == -1 || !otherPane || !ScriptOf(otherPane) || ScriptOf(otherPane) != ScriptOf(scenes))
        return;
    const std::unique_ptr<SVPaneNavigator> navigator = SVPaneNavigator::Create(otherPane);
    if (!navigator)
        return;
    // The other panel is made active before the move, so the navigation happens in what is by then
    // the active panel.
    split->SetActivePanel(other);
    navigator->NavigateToScene(scene);
}

void SVNavBottomPaneObserver::StartObservingNavigation()
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {kNavigateScene, kNavigateParagraph, kSelectParagraph, kSceneDoubleClick})
        centre.AddObserver(this, name);
}
