#pragma once

#include "model/productivity/tracking/SVProductivityDashboardController.h"
#include "model/productivity/tracking/SVProductivityDashboardFactory.h"

#include <QPointer>

class SCProductivityWindowController;

// The dashboard of the program: the writing-statistics window (SCProductivityWindowController)
// over the dashboard model. The window's close ends the bridge and the manager drops this
// dashboard; the window goes once the event loop is back.
class SCProductivityDashboardController : public SVProductivityDashboardController {
public:
    SCProductivityDashboardController(SVProductivityMgr& manager, SVProductivityDatabaseMgr& database);
    ~SCProductivityDashboardController() override;

    void ShowDashboard() override;
    void BringToFront() override;
    void CloseDashboard() override;
    void ShowSplashPage() override;
    void RefreshGoals() override;
    SCProductivityWindowController* GetWindowController() const;

private:
    SVProductivityMgr& mManager;
    QPointer<SCProductivityWindowController> mWindowController;
};

// Makes the program's dashboard with its window shown.
class SCProductivityDashboardFactory : public SVProductivityDashboardFactory {
public:
    std::shared_ptr<SVProductivityDashboardController> Create(SVProductivityMgr& manager) override;
};
