/*
 * Carries the session's chat events to the chat window. Messages pass through mTranscript first,
 * which may turn one into an entry, and an entry that results is appended to the window. The
 * window sits in a QPointer, which reads null once the window is deleted, so the methods test it
 * before use. SelectUser has to come before UpdateUserList, because the own name decides which
 * record the list leaves out.
 */
#include "ui/collab/SCCollabChatDialog.h"

#include "ui/collab/SCCollabChatController.h"
#include "ui/collab/SCCollabUserModel.h"

SCCollabChatDialog::SCCollabChatDialog(const std::shared_ptr<SVCollabChatController>& chat)
    : SVCollabChatDialog(chat), mWindow(new SCCollabChatController(this)) {}

SCCollabChatDialog::~SCCollabChatDialog() {
    if (mWindow) {
        // The back pointer goes first, so nothing the window does while closing can reach this
        // half-destroyed dialog.
        mWindow->SetDialog(nullptr);
        Close();
        // The session may end from inside the window's own handlers: it goes when they returned.
        mWindow->deleteLater();
    }
}

void SCCollabChatDialog::Initialize(bool isClient, const std::string& roomId) {
    mTranscript.SetUp(isClient, roomId);
    Hide();
    if (mWindow) {
        mWindow->SetIsClient(isClient);
        mWindow->SetRoomName(QString::fromStdString(SVCollabTranscript::CleanName(roomId)));
    }
}

void SCCollabChatDialog::Close() {
    if (mWindow)
        mWindow->TerminateWindow();
}

void SCCollabChatDialog::ShowChat(const std::string& sender, const std::string& message) {
    if (!mWindow)
        return;
    // The alert comes before the transcript decides, so a message that yields no entry alerts as
    // well. ShowStatus does not alert.
    mWindow->Alert();
    if (const auto entry = mTranscript.Chat(sender, message))
        mWindow->AppendEntry(*entry);
}

void SCCollabChatDialog::ShowStatus(const std::string& sender, const std::string& word, const std::string& meetingId,
                                    const std::string& passcode) {
    if (!mWindow)
        return;
    if (const auto entry = mTranscript.Status(sender, word, meetingId, passcode))
        mWindow->AppendEntry(*entry);
}

void SCCollabChatDialog::ShowBroadcast(const std::string& message) {
    if (!mWindow)
        return;
    mWindow->Alert();
    if (const auto entry = mTranscript.Broadcast(message))
        mWindow->AppendEntry(*entry);
}

void SCCollabChatDialog::Hide() {
    if (mWindow)
        mWindow->hide();
}

void SCCollabChatDialog::Show() {
    if (!mWindow)
        return;
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
}

void SCCollabChatDialog::SetRoomName(const std::string& roomName) {
    if (roomName == mTranscript.GetRoomName())
        return;
    // The transcript takes the name as given, the window a cleaned one. The test above therefore
    // compares uncleaned input.
    mTranscript.SetRoomName(roomName);
    if (mWindow)
        mWindow->SetRoomName(QString::fromStdString(SVCollabTranscript::CleanName(roomName)));
}

void SCCollabChatDialog::SetScriptName(const std::string& title) {
    mScriptName = SVCollabTranscript::ScriptTitle(title);
    if (mWindow)
        mWindow->SetScriptName(QString::fromStdString(mScriptName));
}

void SCCollabChatDialog::SelectUser(const std::string& name) { mTranscript.SetOwnName(name); }

void SCCollabChatDialog::UpdateUserList(const SVCollabController::Users& users) {
    if (!mWindow)
        return;
    SCCollabUserModel& model = mWindow->GetUserModel();
    model.SetUsers(users, mTranscript.GetOwnName());
    // IsOwnEditing is worked out anew by SetUsers, so it is read only after that call.
    mWindow->UpdateControlsForUser(model.IsOwnEditing());
}
