#include "model/collab/controller/SVCollabContext.h"

#include "model/collab/client/SVCollabClient.h"
#include "model/collab/controller/SVCollabController.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/loop/SVMainThread.h"

SVCollabContext::SVCollabContext() {
    makeClient = [this](SVCollabPacketHandler* handler) -> std::shared_ptr<SVCollabClientBase> {
        return std::make_shared<SVCollabClient>(handler, timings);
    };
    versionText = [] {
        const SVCollabFactory* factory = SVCollabFactory::GetExisting();
        return factory ? factory->GetVersionString() : SVCollabFactory::GetDefaultVersionString();
    };
}

SVCollabContext::~SVCollabContext() {
    if (mController) {
        mController->StopWorkers();
        // No connection thread may still be reporting when the controller goes: it would be the
        // last to hold it and end it, and its client, on that very thread.
        mController->Disconnect();
    }
}

const std::shared_ptr<SVCollabController>& SVCollabContext::GetController() {
    if (!mController)
        mController = std::make_shared<SVCollabController>(*this);
    return mController;
}

void SVCollabContext::PostToMain(const Task& task) const { RunOnMainThreadAsync(task); }

bool SVCollabContext::IsMainThread() const { return sv::IsMainThread(); }
