#pragma once

#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/wire/SVCollabPacketHandler.h"

#include <memory>
#include <string>

class SVCollabChatDialog;
class SVCollabController;

// The chat of one session: turns what the writer does in the chat window (a message, a request
// for the editing role, Refresh, leaving) into packets for the session controller, and routes what
// the session shows to the chat window (SVCollabChatDialog), which the platform makes. The session
// controller makes one per session and holds it shared; destroying it destroys the window.
class SVCollabChatController : public SVCollabChatControllerBase,
                               public SVCollabPacketHandler,
                               public std::enable_shared_from_this<SVCollabChatController> {
public:
    explicit SVCollabChatController(SVCollabController& controller);
    ~SVCollabChatController() override;

    // A chat controller with its window made by the collaboration factory.
    static std::shared_ptr<SVCollabChatController> Make(SVCollabController& controller);

    SVCollabController& GetController() const { return mController; }
    SVCollabChatDialog* GetDialog() const { return mDialog.get(); }
    const std::string& GetDocumentTitle() const { return mDocumentTitle; }

    // The window, made through the collaboration factory (none without a platform).
    virtual void CreateDialog();
    // Sends a message; an empty one sends nothing. It shows when the session brings it back.
    virtual void PostChat(const std::string& text);
    virtual bool CanClose();
    // Makes the session send the shared document to everyone (when this writer holds the editing
    // role); with notifyDelegate the document side hears of the refresh.
    virtual void SendSessionStart(bool notifyDelegate);
    // Asks the holder of the editing role to hand it over.
    virtual void RequestControl();
    virtual void InitializeDialog(bool isClient, const std::string& roomId);
    virtual void CloseDialog();
    void RefreshUserList();
    bool IsConnected() const;
    bool HasControl() const;
    void DocumentSynchronized();
    void HideDialog();

    // The session's packets for the chat: "chat", "status", "sessEnd", "userLost", "roomName";
    // any other type is only noted in the diagnostic log.
    bool HandlePacket(const SVCollabPacket& packet) override;
    bool ReceivePacket(const SVCollabPacket& packet) override { return HandlePacket(packet); }

    // --- What the session controller hands the chat ---
    void ShowChat(const std::string& name, bool verified, const std::string& text) override;
    void ShowBroadcast(const std::string& text) override;
    void ShowStatus(const std::string& name, bool verified, const std::string& word, const std::string& meetingId,
                    const std::string& passcode) override;
    void ShowRoomName(const std::string& roomId) override;
    void SetDocumentTitle(const std::string& title) override;
    void UpdateParticipants() override { RefreshUserList(); }
    void UpdateUser(const SVSessionUser& user) override;
    void NoteDocumentSent() override { DocumentSynchronized(); }
    bool ConfirmClose() override { return CanClose(); }
    void SetUpDialog(bool joining, const std::string& roomId) override { InitializeDialog(joining, roomId); }
    void ShowDialog() override;
    // Announces that this writer leaves ("disconn"); the session controller then ends the session,
    // this chat controller and its window included.
    void Disconnect() override;

private:
    SVCollabController& mController;
    std::shared_ptr<SVCollabChatDialog> mDialog; // held by this controller alone
    std::string mDocumentTitle;
};
