#include "ui/app/SCGalleyDependancyMgr.h"

#include "model/galleytext/startup/GalleyEngineStartUp.h"

void SCGalleyDependancyMgr::Start() {
    if (mStarted)
        return;
    GalleyEngineStartUp();
    mStarted = true;
}

void SCGalleyDependancyMgr::Stop() {
    if (!mStarted)
        return;
    mStarted = false;
    GalleyEngineShutDown();
}
