#pragma once

#include "model/collab/chat/SVCollabChatDialog.h"
#include "model/collab/chat/SVCollabTranscript.h"

#include <QPointer>

class SCCollabChatController;

// The chat dialog of the program: its window (SCCollabChatController) and the transcript's lines.
// The window is deleted later, so a close that ends the session never deletes it under its own
// handler.
class SCCollabChatDialog : public SVCollabChatDialog {
public:
    explicit SCCollabChatDialog(const std::shared_ptr<SVCollabChatController>& chat);
    ~SCCollabChatDialog() override;

    void Initialize(bool isClient, const std::string& roomId) override;
    void Close() override;
    void ShowChat(const std::string& sender, const std::string& message) override;
    void ShowStatus(const std::string& sender, const std::string& word, const std::string& meetingId,
                    const std::string& passcode) override;
    void ShowBroadcast(const std::string& message) override;
    void Hide() override;
    void Show() override;
    void SetRoomName(const std::string& roomName) override;
    std::string GetRoomName() const override { return mTranscript.GetRoomName(); }
    void SetScriptName(const std::string& title) override;
    std::string GetScriptName() const override { return mScriptName; }
    void SelectUser(const std::string& name) override;
    void UpdateUserList(const SVCollabController::Users& users) override;
    void DocumentSynchronized() override {}

    SCCollabChatController* GetWindow() const { return mWindow.data(); }

private:
    QPointer<SCCollabChatController> mWindow;
    SVCollabTranscript mTranscript;
    std::string mScriptName;
};
