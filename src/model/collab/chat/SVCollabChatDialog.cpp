/*
 * Carries out the chat window's commands by passing them to the chat controller, asking the writer
 * first where a command ends or replaces something. Each command locks the weak pointer for the
 * length of its call. Closing goes through CanClose, which answers the window at once and leaves
 * the session in a later main thread task.
 */
#include "model/collab/chat/SVCollabChatDialog.h"

#include "model/collab/chat/SVCollabChatController.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabStrings.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"

namespace strings = sv::collab::strings;

namespace {

constexpr int kCloseQuestion = 533;
constexpr int kRefreshQuestion = 244;
constexpr int kRefreshInformative = 214;

} // namespace

SVCollabChatDialog::SVCollabChatDialog(const std::shared_ptr<SVCollabChatController>& chat) : mChat(chat) {}

SVCollabChatDialog::~SVCollabChatDialog() = default;

void SVCollabChatDialog::PostChat(const std::string& text) {
    if (const auto chat = GetChatController())
        chat->PostChat(text);
}

void SVCollabChatDialog::RequestControl() {
    if (const auto chat = GetChatController())
        chat->RequestControl();
}

void SVCollabChatDialog::LeaveLater() {
    const auto chat = GetChatController();
    if (!chat)
        return;
    // The leaving ends the session, which destroys this dialog and its window: it must not run
    // inside the window's own close handler.
    chat->GetController().GetContext().PostToMain([weak = std::weak_ptr<SVCollabChatController>(chat)] {
        // The task holds the chat controller weakly, so if the session has ended by the time it
        // runs, it does nothing.
        if (const auto alive = weak.lock())
            alive->Disconnect();
    });
}

bool SVCollabChatDialog::CanClose() {
    const auto chat = GetChatController();
    if (!chat)
        return true;
    if (!chat->IsConnected()) {
        LeaveLater();
        return true;
    }
    // OK answers 0. Any other answer keeps the window open, and no leaving is posted.
    if (ShowAlert(strings::Text(kCloseQuestion), std::string(), kAlertOKCancel, nullptr, nullptr, "OK", "Cancel") != 0)
        return false;
    LeaveLater();
    return true;
}

void SVCollabChatDialog::RefreshSession() {
    if (const auto chat = GetChatController(); chat && chat->HasControl()) {
        const int answer = ShowAlert(strings::Text(kRefreshQuestion), strings::Text(kRefreshInformative),
                                     kAlertOKCancel, kCriticalDialogType, nullptr, "Refresh", "Cancel");
        if (const auto alive = GetChatController(); answer == 0 && alive)
            alive->SendSessionStart(true);
    }
    // Runs on every path, also after Cancel or when this writer lacks the editing role, so the
    // window is told that the refresh is over in each case.
    DocumentSynchronized();
}
