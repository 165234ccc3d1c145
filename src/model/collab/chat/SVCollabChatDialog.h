#pragma once

#include "model/collab/controller/SVCollabController.h"

#include <memory>
#include <string>

class SVCollabChatController;

// The chat window of a session as its chat controller drives it, and the window's commands that
// do not depend on the platform. Holds its chat controller weakly: every command does nothing (or
// answers as said) once the controller is gone. The lines it is handed were checked by the
// session: the names are the session's names for their senders.
class SVCollabChatDialog {
public:
    explicit SVCollabChatDialog(const std::shared_ptr<SVCollabChatController>& chat);
    virtual ~SVCollabChatDialog();
    SVCollabChatDialog(const SVCollabChatDialog&) = delete;
    SVCollabChatDialog& operator=(const SVCollabChatDialog&) = delete;

    // Builds the window hidden, for a writer that joined (isClient) or hosts.
    virtual void Initialize(bool isClient, const std::string& roomId) = 0;
    virtual void Close() = 0;
    virtual void ShowChat(const std::string& sender, const std::string& message) = 0;
    virtual void ShowStatus(const std::string& sender, const std::string& word, const std::string& meetingId,
                            const std::string& passcode) = 0;
    virtual void ShowBroadcast(const std::string& message) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void SetRoomName(const std::string& roomName) { (void)roomName; }
    virtual std::string GetRoomName() const { return std::string(); }
    virtual void SetScriptName(const std::string& title) { (void)title; }
    virtual std::string GetScriptName() const { return std::string(); }
    // The entry of this writer in the window's list.
    virtual void SelectUser(const std::string& name) { (void)name; }
    virtual void SetHostName(const std::string& name) { (void)name; }
    virtual std::string GetHostName() const { return std::string(); }
    virtual void UpdateUserList(const SVCollabController::Users& users) = 0;
    virtual void DocumentSynchronized() = 0;

    // The window's commands.
    void PostChat(const std::string& text);
    void RequestControl();
    // The close check: true without a chat controller; while not connected the writer leaves at
    // once; while connected the writer is asked first and Cancel keeps the window and the
    // session. The leaving runs after the window's close handler has returned.
    bool CanClose();
    // Refresh: the holder of the editing role is asked, then every guest's copy is replaced.
    void RefreshSession();

protected:
    std::shared_ptr<SVCollabChatController> GetChatController() const { return mChat.lock(); }

private:
    void LeaveLater();

    std::weak_ptr<SVCollabChatController> mChat;
};
