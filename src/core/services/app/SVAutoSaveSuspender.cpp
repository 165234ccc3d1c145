/*
 * Counts live suspenders in one process-wide number and tells the application's manager only when
 * the first arrives or none is left, so a nested scope that ends does not release it early.
 */
#include "core/services/app/SVAutoSaveSuspender.h"

#include "core/services/app/SVApp.h"
#include "core/services/app/SVAutoSaveMgr.h"

namespace {

int gSuspensions = 0;

void SetSuspended(bool suspended) {
    if (SVApp* app = SVApp::GetInstance()) {
        if (SVAutoSaveMgr* manager = app->GetAutoSaveMgr())
            manager->SetSuspended(suspended);
    }
}

} // namespace

SVAutoSaveSuspender::SVAutoSaveSuspender() {
    if (gSuspensions == 0)
        SetSuspended(true);
    ++gSuspensions;
}

SVAutoSaveSuspender::~SVAutoSaveSuspender() {
    if (gSuspensions > 0)
        --gSuspensions;
    if (gSuspensions == 0)
        SetSuspended(false);
}

int SVAutoSaveSuspender::GetCount() { return gSuspensions; }
