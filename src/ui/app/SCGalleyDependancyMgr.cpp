#include "ui/app/SCGalleyDependancyMgr.h"

#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"

void SCGalleyDependancyMgr::Start() {
    // An engine started by someone else (a host that embeds the application object) stays
    // theirs to stop.
    if (mStarted || GalleyEngine::IsStarted())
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
