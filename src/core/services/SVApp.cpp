#include "core/services/SVApp.h"

#include "core/services/SVAutoSaveMgr.h"
#include "core/services/SVIdleHandler.h"
#include "core/services/SVTimeHandler.h"

#include <atomic>
#include <utility>

namespace {
std::atomic<SVApp*> gApplication{nullptr};
}

SVApp::SVApp() = default;

SVApp::~SVApp() {
    SVApp* self = this;
    gApplication.compare_exchange_strong(self, nullptr);
}

SVApp* SVApp::GetInstance() { return gApplication.load(); }

void SVApp::SetInstance(SVApp* app) { gApplication.store(app); }

void SVApp::SetAutoSaveMgr(std::unique_ptr<SVAutoSaveMgr> manager) { mAutoSaveMgr = std::move(manager); }

bool SVApp::DoIdle() {
    const bool remaining = SVTimeHandler::RunTimeHandlers();
    SVIdleHandler::RunIdleHandlers();
    return remaining;
}
