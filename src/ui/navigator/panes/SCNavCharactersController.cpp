/*
 * Ties the characters pane's model to its view controller. A data refresh runs the model first and
 * then hands its rings to the three charts; a control refresh refills the menus from the model.
 * Notifications go to the model before the listed names cause a control refresh.
 */
#include "ui/navigator/panes/SCNavCharactersController.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "ui/navigator/panes/SCNavCharactersViewController.h"

#include <QWidget>

#include <string>

namespace {

// The names after which the menus are filled again.
constexpr const char* kControlNames[] = {"Table Cell Updated",     "Table Column Added",     "Character Trait Deleted",
                                         "Character Trait Renamed", "Character Trait Added", "Pane Activated",
                                         "document closed"};

} // namespace

SCNavCharactersController::SCNavCharactersController()
    : mViewController(std::make_unique<SCNavCharactersViewController>(*this))
{
    AdoptTopLevel(mViewController->GetCharactersView());
    RefreshData();
    mViewController->RefreshControls();
}

SCNavCharactersController::~SCNavCharactersController()
{
    // The controls go before their view controller, whose actions they call.
    delete mViewController->GetCharactersView();
    StopObserving();
}

QWidget* SCNavCharactersController::GetView() { return mViewController->GetCharactersView(); }

void SCNavCharactersController::RefreshControls() { mViewController->RefreshControls(); }

void SCNavCharactersController::RefreshData()
{
    SVNavCharactersController::RefreshData();
    // Without a view controller only the model is refreshed.
    if (!mViewController)
        return;
    // Turns the model's pair of rings into the chart's list, first ring first.
    const auto both = [](const Rings& rings) { return SCPieChartView::Rings{rings.first, rings.second}; };
    mViewController->RefreshChart1(both(GetTraitChart()));
    mViewController->RefreshChart2(both(GetWeightedChart()));
    // Chart 3 takes two separate rings: speaking, then appearance.
    mViewController->RefreshChart3({GetScenesSpeakingRing(), GetScenesAppearanceRing()});
    mViewController->RefreshData();
}

void SCNavCharactersController::StartObserving()
{
    SVNavCharactersController::StartObserving();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The cell update is not registered in this loop, yet it stays in the list because Notify
    // tests the same names.
    for (const char* name : kControlNames)
        if (std::string(name) != kTableCellUpdated)
            centre.AddObserver(static_cast<SVNavBottomPaneObserver*>(this), name);
}

void SCNavCharactersController::Notify(const SVNotification& notification)
{
    // The model handles the notification first, so the menus are filled from its state afterwards.
    // One match is enough: the return prevents a second refill.
    SVNavCharactersController::Notify(notification);
    const std::string name = notification.GetName();
    for (const char* controlName : kControlNames)
        if (name == controlName) {
            mViewController->RefreshControls();
            return;
        }
}

void SCNavCharactersController::SetEnabled(bool enabled) { mViewController->SetEnable(enabled); }
