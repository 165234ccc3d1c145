#pragma once

#include <string>

struct SVSessionUser;

// The chat window's controller of a session: the transcript, the participant list and the
// document title. The controller hands it what it shows; a name it could not check against the
// sender comes with verified false.
class SVCollabChatControllerBase {
public:
    SVCollabChatControllerBase() = default;
    SVCollabChatControllerBase(const SVCollabChatControllerBase&) = delete;
    SVCollabChatControllerBase& operator=(const SVCollabChatControllerBase&) = delete;
    virtual ~SVCollabChatControllerBase() = default;

    virtual void ShowChat(const std::string& name, bool verified, const std::string& text) = 0;
    virtual void ShowBroadcast(const std::string& text) = 0;
    // The status word with the meeting id and passcode of the video words that carry them.
    virtual void ShowStatus(const std::string& name, bool verified, const std::string& word,
                            const std::string& meetingId, const std::string& passcode) = 0;
    virtual void ShowRoomName(const std::string& roomId) = 0;
    virtual void SetDocumentTitle(const std::string& title) = 0;
    // The participant list from the controller's users.
    virtual void UpdateParticipants() = 0;
    virtual void UpdateUser(const SVSessionUser& user) = 0;
    virtual void NoteDocumentSent() = 0;
    // Whether the session document may close; true without a dialog.
    virtual bool ConfirmClose() = 0;
    // Prepares the window for a joining writer (joining true) or the host, with the room id.
    virtual void SetUpDialog(bool joining, const std::string& roomId) = 0;
    // The window made visible and brought to the front once the session is established.
    virtual void ShowDialog() {}
    // Announces that this writer leaves; the controller then ends the session.
    virtual void Disconnect() {}
};
