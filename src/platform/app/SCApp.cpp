#include "platform/app/SCApp.h"

#include "core/services/loop/SVTypingState.h"

namespace {
SCApp* gInstance = nullptr;
} // namespace

SCApp::SCApp() {
    gInstance = this;
    if (const auto& typing = SVTypingState::GetInstance())
        typing->SetKeyReleased(true);
}

SCApp::~SCApp() = default;

SCApp* SCApp::GetInstance() {
    return gInstance;
}

void SCApp::DestroyInstance() {
    SCApp* instance = gInstance;
    gInstance = nullptr;
    delete instance;
}
