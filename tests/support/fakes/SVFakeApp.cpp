/*
 * Notes calls in public fields for a test to read, and answers from other fields the test sets.
 * The start-up, shut-down and release hooks log their step before anything else, so the step stays
 * recorded even if onStartup throws.
 */
#include "support/fakes/SVFakeApp.h"

#include "core/files/SVFileSpec.h"
#include "core/services/app/SVAutoSaveMgr.h"

#include <memory>

SVFakeApp::SVFakeApp() { SetInstance(this); }

bool SVFakeApp::IsCommandBlocked(int commandID) {
    askedCommands.insert(commandID);
    return blocked.contains(commandID);
}

bool SVFakeApp::DoIdle() {
    ++idlePasses;
    // The hook's result replaces the base's; the pass is counted either way.
    return onIdle ? onIdle() : SVApp::DoIdle();
}

bool SVFakeApp::OpenDocumentFile(const SVFileSpec& fileSpec) {
    openedPaths.push_back(fileSpec.GetPath());
    return openSucceeds;
}

void SVFakeApp::CreateAutoSaveMgr() { SetAutoSaveMgr(std::make_unique<SVAutoSaveMgr>()); }

void SVFakeApp::Startup() {
    steps.emplace_back("startup");
    if (onStartup)
        onStartup();
    SVApp::Startup();
}

void SVFakeApp::Shutdown() {
    steps.emplace_back("shutdown");
    SVApp::Shutdown();
}

void SVFakeApp::ReleasePlatformServices() {
    steps.emplace_back("release");
    if (releasePlatformServices)
        SVApp::ReleasePlatformServices();
}
