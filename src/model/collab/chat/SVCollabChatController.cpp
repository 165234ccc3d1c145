/*
 * Links a session controller with a chat window. What the writer does is wrapped in packets and
 * passed to the session controller's HandlePacket, while what the session reports comes back
 * through this class's own HandlePacket or the Show methods and ends at the dialog. The dialog may
 * be null, and most calls then do nothing. The session controller is held by reference and must
 * outlive this object.
 */
#include "model/collab/chat/SVCollabChatController.h"

#include "model/collab/chat/SVCollabChatDialog.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/controller/SVSessionUser.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/logs/SVLogStream.h"

#include <cstdio>
#include <stdexcept>

namespace types = SVCollabPacketTypes;

namespace {

// A peer's text for the log: printable ASCII as it is, every other byte as \xNN.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The unsigned type matters for bytes from 0x80 up: a negative char would be widened for
        // the format and print as more than two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, which keeps the log unambiguous: a line feed byte appears
        // as \x0A, but the four typed characters \x0A appear as \x5Cx0A.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        }
    }
    return out;
}

} // namespace

SVCollabChatController::SVCollabChatController(SVCollabController& controller) : mController(controller) {}

SVCollabChatController::~SVCollabChatController() = default;

// The window is made in a second step because CreateDialog calls shared_from_this, which works
// only once a shared_ptr owns the object, so not yet in the constructor.
std::shared_ptr<SVCollabChatController> SVCollabChatController::Make(SVCollabController& controller) {
    auto chat = std::make_shared<SVCollabChatController>(controller);
    chat->CreateDialog();
    return chat;
}

void SVCollabChatController::CreateDialog() {
    // The old dialog is released before a new one is asked for. Without a factory the pointer
    // stays null.
    mDialog.reset();
    if (SVCollabFactory* factory = SVCollabFactory::GetExisting())
        mDialog = factory->NewChatDialog(shared_from_this());
}

void SVCollabChatController::PostChat(const std::string& text) {
    if (text.empty())
        return;
    // The message is not put in the dialog here; it is shown when a chat packet comes back through
    // HandlePacket. The name goes before the text, the order HandlePacket reads them in.
    mController.HandlePacket(
        SVCollabPacket(types::kChat, SVCollabPayloadWriter().String(mController.GetMyUserName()).String(text).GetPayload(), 1));
}

void SVCollabChatController::Disconnect() {
    // Hold this chat controller while the session that owns it ends.
    const std::shared_ptr<SVCollabChatController> keep = shared_from_this();
    // The payload is built before the call, so the name and the lock ownership are read while the
    // session still runs.
    mController.HandlePacket(SVCollabPacket(
        types::kDisconnect,
        SVCollabPayloadWriter()
            .String(mController.GetMyUserName())
            .Bool(mController.IsLockOwner(SVCollabController::kDocumentControlLock))
            .GetPayload(),
        2));
}

// Without a dialog there is nobody to ask, so closing is allowed.
bool SVCollabChatController::CanClose() { return !mDialog || mDialog->CanClose(); }

void SVCollabChatController::SendSessionStart(bool notifyDelegate) {
    mController.HandlePacket(SVCollabPacket(types::kSessionStart, 2));
    if (notifyDelegate)
        if (SVCollabControllerDelegate* delegate = mController.GetDelegate())
            delegate->DidRequestRefresh(mController);
}

// Sends two packets under one name: a status whose word is the request's type, to be shown as a
// chat line, then the request itself, whose payload is the bare name.
void SVCollabChatController::RequestControl() {
    const std::string name = mController.GetMyUserName();
    mController.HandlePacket(
        SVCollabPacket(types::kStatus, SVCollabPayloadWriter().String(name).String(types::kControlRequest).GetPayload(), 1));
    mController.HandlePacket(SVCollabPacket(types::kControlRequest, name, 2));
}

void SVCollabChatController::InitializeDialog(bool isClient, const std::string& roomId) {
    if (mDialog)
        mDialog->Initialize(isClient, roomId);
}

void SVCollabChatController::CloseDialog() {
    if (mDialog)
        mDialog->Close();
}

// Names this writer to the dialog before handing over the list, so the dialog already knows its
// own entry when it rebuilds.
void SVCollabChatController::RefreshUserList() {
    if (!mDialog)
        return;
    mDialog->SelectUser(mController.GetMyUserName());
    mDialog->UpdateUserList(mController.GetUsers());
}

bool SVCollabChatController::IsConnected() const { return mController.IsConnected(); }

bool SVCollabChatController::HasControl() const {
    return mController.IsLockedByMe(SVCollabController::kDocumentControlLock);
}

void SVCollabChatController::DocumentSynchronized() {
    if (mDialog)
        mDialog->DocumentSynchronized();
}

void SVCollabChatController::ShowDialog() {
    if (mDialog)
        mDialog->Show();
}

void SVCollabChatController::HideDialog() {
    if (mDialog)
        mDialog->Hide();
}

// Needs a dialog and throws without one, unlike the Show methods, which return quietly. An unknown
// type is logged and still answered with true.
bool SVCollabChatController::HandlePacket(const SVCollabPacket& packet) {
    if (!mDialog)
        throw std::runtime_error("No dialog.");
    const std::string& type = packet.GetType();
    // These four types share one payload layout, a name and then a string. For chat the string is
    // the message, for the others it is the status word, and no meeting id or passcode comes this
    // way.
    if (type == types::kChat || type == types::kStatus || type == types::kUserLost || type == types::kSessionEnd) {
        SVCollabPayloadReader reader(packet.GetPayload());
        const std::string name = reader.Name();
        const std::string second = reader.String();
        if (type == types::kChat)
            ShowChat(name, true, second);
        else
            ShowStatus(name, true, second, std::string(), std::string());
    } else if (type == types::kRoomName) {
        ShowRoomName(packet.GetPayload());
    } else {
        SVLogStream::Log("Unrecognized!: " + Escaped(type));
    }
    return true;
}

void SVCollabChatController::ShowChat(const std::string& name, bool verified, const std::string& text) {
    // A line nobody vouched for is not shown under any name.
    if (mDialog && verified)
        mDialog->ShowChat(name, text);
}

void SVCollabChatController::ShowBroadcast(const std::string& text) {
    if (mDialog)
        mDialog->ShowBroadcast(text);
}

// An unverified status is dropped, as an unverified chat line is. This writer's name is set first,
// so that the dialog can tell its own status from another writer's.
void SVCollabChatController::ShowStatus(const std::string& name, bool verified, const std::string& word,
                                        const std::string& meetingId, const std::string& passcode) {
    if (!mDialog || !verified)
        return;
    mDialog->SelectUser(mController.GetMyUserName());
    mDialog->ShowStatus(name, word, meetingId, passcode);
}

void SVCollabChatController::ShowRoomName(const std::string& roomId) {
    if (!mDialog)
        return;
    mDialog->SetRoomName(roomId);
    // The holder of the document control lock is shown as host, so the host name is set here only
    // when that is this writer.
    if (mController.IsLockedByMe(SVCollabController::kDocumentControlLock))
        mDialog->SetHostName(mController.GetMyUserName());
}

void SVCollabChatController::SetDocumentTitle(const std::string& title) {
    // Kept even without a dialog, so that GetDocumentTitle still answers.
    mDocumentTitle = title;
    if (mDialog)
        mDialog->SetScriptName(title);
}

// The user passed in is not looked at; the whole list is rebuilt from the session controller.
void SVCollabChatController::UpdateUser(const SVSessionUser&) { RefreshUserList(); }
