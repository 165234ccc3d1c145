/*
 * Runs the modal windows that ask how a session should start and writes the answers into the
 * caller's references. The Ask methods install the server address, then block in exec() until the
 * window closes. The host and join windows answer through a handler that fills local variables,
 * while the session window is read through its getters afterwards. AskSessionType also leaves the
 * chosen open document in mChosen until the next call resets it.
 */
#include "ui/collab/SCCollabFactory.h"

#include "ui/collab/SCCollabChatDialog.h"
#include "ui/collab/SCCollabHostController.h"
#include "ui/collab/SCCollabJoinController.h"

#include "model/collab/chat/SVCollabChatController.h"
#include "model/collab/controller/SVCollabSessionSettings.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVWriter.h"

#include <QApplication>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// The dialogs' server: the configured host with the built-in authority.
void InstallServer(SVNetworkIPAddress& address, std::int32_t port) {
    address = SVNetworkIPAddress(SVNetworkIPAddress::GetDialogAuthority(), SVCollabFactory::GetServerHost(), port);
}

} // namespace

SCCollabFactory::SCCollabFactory() {
    // The lambda captures nothing, so it does not depend on this factory staying alive.
    GetContext().makeChat = [](SVCollabController& controller) -> std::shared_ptr<SVCollabChatControllerBase> {
        return SVCollabChatController::Make(controller);
    };
}

SCCollabFactory& SCCollabFactory::Install() {
    auto factory = std::make_unique<SCCollabFactory>();
    // Taken while the unique_ptr still owns the object, since the pointer is given away in the
    // next step.
    SCCollabFactory& installed = *factory;
    SVCollabFactory::GetInstance(std::move(factory));
    return installed;
}

std::string SCCollabFactory::GetSystemUserName() {
    // getpwuid gives null when it finds no account, and an empty name counts as none. Without
    // $USER either, the result is an empty string.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_name && *account->pw_name)
        return account->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : std::string();
}

SVCollabSessionSettings& SCCollabFactory::AskSessionType(SVCollabSessionSettings& settings) {
    if (settings.userName.empty())
        settings.userName = GetSystemUserName();
    // The default port replaces whatever the settings held. AskStartHost and AskStartClient
    // differ: a port of 5000 stays 5000 there and only 0 becomes the default.
    InstallServer(settings.address, kDefaultServerPort);
    const std::string writer = SVWriter::GetCurrentWriter().GetName();
    SCCollabSessionController window(writer.empty() ? settings.userName : writer, mOptions, QApplication::activeWindow());
    // Reset before the window runs, so that a join or a cancel does not leave the document of an
    // earlier call behind.
    mChosen = nullptr;
    window.exec();
    // The window reports plain numbers, which have to agree with kHost and kJoin. With any other
    // action the room ID and file stay as they were.
    settings.action = window.GetAction();
    if (settings.action == SVCollabSessionSettings::kHost) {
        mChosen = window.GetDocument();
        settings.userName = window.GetUserName();
        const std::string path = window.GetFilePath();
        // A script never saved has no path and gets an empty file spec. It is then known only
        // through mChosen.
        settings.fileSpec = path.empty() ? SVFileSpec() : SVFileSpec(path);
    } else if (settings.action == SVCollabSessionSettings::kJoin) {
        settings.userName = window.GetUserName();
        settings.roomId = window.GetRoomId();
    }
    return settings;
}

bool SCCollabFactory::AskStartHost(SVNetworkIPAddress& address, std::string& userName) {
    // The port is passed by value, so it is read before InstallServer overwrites the address it
    // comes from.
    InstallServer(address, address.GetPort() ? address.GetPort() : kDefaultServerPort);
    bool result = false;
    // Capturing locals by reference works because exec() returns before they go out of scope. A
    // cancel hands over an empty name, so userName means something only when the result is true.
    SCCollabHostController window(userName, [&](const std::string& name, bool confirmed) {
        userName = name;
        result = confirmed;
    }, QApplication::activeWindow());
    window.exec();
    return result;
}

bool SCCollabFactory::AskStartClient(SVNetworkIPAddress& address, std::string& userName) {
    // The window still asks for a session ID, but this caller does not receive it.
    std::string room;
    return AskStartClient(address, userName, room);
}

bool SCCollabFactory::AskStartClient(SVNetworkIPAddress& address, std::string& userName, std::string& roomId) {
    if (userName.empty())
        userName = GetSystemUserName();
    InstallServer(address, address.GetPort() ? address.GetPort() : kDefaultServerPort);
    bool result = false;
    SCCollabJoinController window(userName, [&](const std::string& name, const std::string& room, bool confirmed) {
        userName = name;
        roomId = room;
        result = confirmed;
    }, QApplication::activeWindow());
    window.exec();
    return result;
}

std::shared_ptr<SVCollabChatDialog> SCCollabFactory::NewChatDialog(const std::shared_ptr<SVCollabChatController>& chat) {
    return std::make_shared<SCCollabChatDialog>(chat);
}
