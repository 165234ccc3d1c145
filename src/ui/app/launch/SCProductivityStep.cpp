#include "ui/app/launch/SCProductivityStep.h"

#include "model/app/SVLaunchSteps.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/productivity/SCProductivityMgr.h"

#include <memory>

namespace sv::ui {

void StartProductivity() {
    // The manager loads the stored goals when it is made: the file is settled first.
    SVProductivityDatabaseMgr::GetInstance().Initialize();
    SVAbstractSingleton<SVProductivityMgrFactory>::GetInstance(std::make_unique<SCProductivityMgrFactory>());
    GetProductivityMgr();
}

void AddProductivityStep(SVLaunchSteps& steps) {
    steps.InsertAfter(SCScrivoraApp::kStepCoreLaunch, {kStepProductivity, false, [] { StartProductivity(); }});
}

void StopProductivity() {
    SVAbstractSingleton<SVProductivityMgrFactory>::Reset();
    SVProductivityDatabaseMgr::GetInstance().Close();
}

} // namespace sv::ui
