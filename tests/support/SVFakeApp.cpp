/*
 * Publishes itself as the application on construction, records command queries whether blocked or
 * not, and counts idle passes before running them.
 */
#include "support/SVFakeApp.h"

#include "core/services/SVAutoSaveMgr.h"

#include <memory>

SVFakeApp::SVFakeApp() { SetInstance(this); }

bool SVFakeApp::IsCommandBlocked(int commandID) {
    askedCommands.insert(commandID);
    return blocked.contains(commandID);
}

bool SVFakeApp::DoIdle() {
    ++idlePasses;
    return onIdle ? onIdle() : SVApp::DoIdle();
}

void SVFakeApp::CreateAutoSaveMgr() { SetAutoSaveMgr(std::make_unique<SVAutoSaveMgr>()); }
