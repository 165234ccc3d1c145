/*
 * Tracks the latest application object in one plain global pointer, with no locking.
 */
#include "platform/app/SCApp.h"

#include "core/services/loop/SVTypingState.h"

namespace {
SCApp* gInstance = nullptr;
} // namespace

SCApp::SCApp() : mResourceFile(SCResourceFile::Application()) {
    gInstance = this;
    if (const auto& typing = SVTypingState::GetInstance())
        typing->SetKeyReleased(true);
}

SCApp::~SCApp() {
    if (gInstance == this)
        gInstance = nullptr;
}

SCApp* SCApp::GetInstance() {
    return gInstance;
}

void SCApp::DestroyInstance() {
    SCApp* instance = gInstance;
    // Cleared before the delete, so GetInstance already answers null while the destructors run.
    gInstance = nullptr;
    delete instance;
}
