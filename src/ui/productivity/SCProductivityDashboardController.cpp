/*
 * Connects the dashboard model to its window. ShowDashboard makes the window controller, gives its
 * chart this model and starts it; later calls are passed to that controller while it exists. The
 * guarded pointer becomes null when the controller is deleted, so each use tests it first.
 */
#include "ui/productivity/SCProductivityDashboardController.h"

#include "model/productivity/tracking/SVProductivityMgr.h"
#include "ui/productivity/SCBarChartScrollView.h"
#include "ui/productivity/SCProductivityWCDelegate.h"
#include "ui/productivity/SCProductivityWindowController.h"

SCProductivityDashboardController::SCProductivityDashboardController(SVProductivityMgr& manager,
                                                                     SVProductivityDatabaseMgr& database)
    : SVProductivityDashboardController(manager, database), mManager(manager) {}

SCProductivityDashboardController::~SCProductivityDashboardController() {
    if (mWindowController) {
        // deleteLater leaves the chart alive until the event loop runs, and a paint in between
        // would reach this dead model, so the chart is detached first.
        mWindowController->GetChartScrollView()->SetDashboardController(nullptr);
        mWindowController->deleteLater();
    }
}

SCProductivityWindowController* SCProductivityDashboardController::GetWindowController() const {
    return mWindowController.data();
}

void SCProductivityDashboardController::ShowDashboard() {
    // A second call raises the existing window and makes no new one.
    if (mWindowController) {
        BringToFront();
        return;
    }
    mWindowController = SCProductivityWindowController::ShowProductivityWindow(
        std::make_unique<SCProductivityWCDelegate>(this, mManager));
    // The chart draws nothing without its model, so the model is set before Start.
    mWindowController->GetChartScrollView()->SetDashboardController(this);
    mWindowController->Start();
}

void SCProductivityDashboardController::BringToFront() {
    if (!mWindowController || !mWindowController->GetWindow())
        return;
    QWidget* window = mWindowController->GetWindow();
    // show brings back a hidden window, raise puts it above the others and activateWindow asks for
    // the keyboard focus.
    window->show();
    window->raise();
    window->activateWindow();
}

void SCProductivityDashboardController::CloseDashboard() {
    // Closing ends the bridge, and the manager drops this dashboard: nothing is touched after.
    if (SCProductivityWindowController* controller = mWindowController.data())
        if (QWidget* window = controller->GetWindow())
            window->close();
}

void SCProductivityDashboardController::ShowSplashPage() {
    if (mWindowController)
        mWindowController->ShowSplashPage();
}

void SCProductivityDashboardController::RefreshGoals() {
    if (mWindowController)
        mWindowController->RefreshGoals();
}

std::shared_ptr<SVProductivityDashboardController> SCProductivityDashboardFactory::Create(SVProductivityMgr& manager) {
    auto dashboard = std::make_shared<SCProductivityDashboardController>(manager, manager.GetDatabase());
    // The window is opened here, so the caller receives a dashboard that is already showing.
    dashboard->ShowDashboard();
    return dashboard;
}
