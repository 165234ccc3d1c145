#include "ui/app/launch/SCProductivityStep.h"

#include "model/app/SVLaunchSteps.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/sprints/SVSprintMgr.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/productivity/SCProductivityDashboardController.h"
#include "ui/productivity/SCProductivityMgr.h"
#include "ui/productivity/SCSprintTimerController.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace sv::ui {

void StartProductivity() {
    // The manager loads the stored goals when it is made: the file is settled first.
    SVProductivityDatabaseMgr::GetInstance().Initialize();
    SVAbstractSingleton<SVProductivityMgrFactory>::GetInstance(std::make_unique<SCProductivityMgrFactory>());
    GetProductivityMgr();
    SVSprintDialogFactory::GetInstance(std::make_unique<SCSprintDialogFactory>());
    SVProductivityDashboardFactory::GetInstance(std::make_unique<SCProductivityDashboardFactory>());
}

void AddProductivityStep(SVLaunchSteps& steps) {
    steps.InsertAfter(SCScrivoraApp::kStepCoreLaunch, {kStepProductivity, false, [] { StartProductivity(); }});
}

void StopProductivity() {
    // The sprint (its dialog and clock) goes first; a sprint still running was ended at the quit.
    SVSprintMgr::GetInstance().Reset();
    SVSprintDialogFactory::Reset();
    // The statistics window closes, and goes, while the Qt application is there.
    if (SVProductivityMgrFactory* factory = SVAbstractSingleton<SVProductivityMgrFactory>::GetExisting())
        if (SVProductivityMgr* manager = factory->GetExistingMgr())
            manager->ShowHideDashboard(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SVProductivityDashboardFactory::Reset();
    SVAbstractSingleton<SVProductivityMgrFactory>::Reset();
    SVProductivityDatabaseMgr::GetInstance().Close();
}

} // namespace sv::ui
