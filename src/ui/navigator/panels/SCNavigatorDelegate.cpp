/*
 * Stands between the tabbed navigator, which decides what is shown, and the view controller, which
 * shows it. The delegate holds the current tab's panel: ChangePanel replaces it, and
 * FilterCurrentTable and GetCurrentDynamic work on whichever one is held. Notifications are passed
 * on by name. The view controller is held weakly and Detach cuts the tie before it goes, so later
 * requests do nothing to the window.
 */
#include "ui/navigator/panels/SCNavigatorDelegate.h"

#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/navigator/SVNavigatorPanel.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/SVDynamicTable.h"
#include "ui/navigator/panels/SCNavCharactersNavigatorController.h"
#include "ui/navigator/panels/SCNavScriptNoteNavigatorController.h"
#include "ui/navigator/panels/SCNavTagsDynamicController.h"
#include "ui/navigator/panels/SCNavigatorViewController.h"

#include <functional>
#include <map>

using sv::navigator::v2::SVNavigator;
using sv::navigator::v2::SVNavigatorPanel;

// A window that is hidden at this point counts as one to bring back, so RestoreAfterNoScript can
// show it the first time.
SCNavigatorDelegate::SCNavigatorDelegate(SCNavigatorViewController& controller)
    : mController(&controller), mReopen(!controller.window()->isVisible())
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : kObserved)
        centre.AddObserver(this, name);
}

SCNavigatorDelegate::~SCNavigatorDelegate()
{
    // The centre was given a plain pointer to this object, so each name added in the constructor
    // is taken back here.
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : kObserved)
        centre.RemoveObserver(this, name);
}

std::shared_ptr<SCNavDynamicPanel> SCNavigatorDelegate::MakePanel(const std::string& type, const SVUUID& id)
{
    using Make = std::function<std::shared_ptr<SCNavDynamicPanel>(const SVUUID&)>;
    // The scenes tab runs on the tags table's panel, as the tags tab does.
    static const std::map<std::string, Make> panels = {
        {SVNavigator::kScenesType, [](const SVUUID& table) { return std::make_shared<SCNavTagsDynamicController>(table); }},
        {SVNavigator::kScriptNotesType,
         [](const SVUUID& table) { return std::make_shared<SCNavScriptNoteNavigatorController>(table); }},
        {SVNavigator::kCharactersType,
         [](const SVUUID& table) { return std::make_shared<SCNavCharactersNavigatorController>(table); }},
        {SVNavigator::kTagsType, [](const SVUUID& table) { return std::make_shared<SCNavTagsDynamicController>(table); }},
    };
    const auto found = panels.find(type);
    // The at() call finds its entry because the scenes type is a fixed key of the map; a type
    // outside the four gets that entry.
    return (found == panels.end() ? panels.at(SVNavigator::kScenesType) : found->second)(id);
}

SVDynamic* SCNavigatorDelegate::GetCurrentDynamic()
{
    return mPanel ? mPanel->GetDynamic() : nullptr;
}

void SCNavigatorDelegate::InitializePanels(SVNavigator& navigator)
{
    if (mController)
        mController->InitializePanels(navigator.GetSelectedPanelIndex());
}

void SCNavigatorDelegate::FilterCurrentTable(const std::vector<std::string>& words)
{
    SVDynamic* dynamic = GetCurrentDynamic();
    const std::shared_ptr<SVDynamicTable> table = dynamic ? dynamic->GetTable() : nullptr;
    if (table && !table->SetFilter(words))
        table->Update();
}

void SCNavigatorDelegate::HideForNoScript()
{
    if (!mController)
        return;
    QWidget* window = mController->window();
    if (window->isVisible()) {
        window->hide();
        // The flag is raised only when this call did the hiding; a window already hidden leaves it
        // as it was.
        mReopen = true;
    }
}

void SCNavigatorDelegate::RestoreAfterNoScript()
{
    if (!mController)
        return;
    QWidget* window = mController->window();
    if (mReopen && !window->isVisible()) {
        window->show();
        window->raise();
        window->activateWindow();
        // Lowered after use, so that closing the window later is not undone by the next call.
        mReopen = false;
    }
}

void SCNavigatorDelegate::ChangePanel(const SVNavigatorPanel& panel)
{
    // The old panel goes first: its table stops following the script before the new one starts.
    mPanel.reset();
    mPanel = MakePanel(panel.type, panel.id);
}

void SCNavigatorDelegate::Notify(const SVNotification& notification)
{
    if (mController)
        mController->NotificationReceived(notification.GetName());
}

void SCNavigatorDelegate::Detach()
{
    // The panel goes while the controller's views are still there for its table; the null
    // controller then turns window requests and notifications into no-ops.
    mPanel.reset();
    mController = nullptr;
}
