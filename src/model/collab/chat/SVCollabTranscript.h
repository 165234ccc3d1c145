#pragma once

#include <optional>
#include <string>
#include <vector>

// What the chat window's transcript shows, without the window: each chat message, session event
// and broadcast becomes one entry of styled parts. Peer text is only ever a value: it is checked
// (valid UTF-8), cut, stripped of controls in names and filled into the fixed lines in one pass.
class SVCollabTranscript {
public:
    enum class Style { kName, kMessage, kStatus, kBroadcast };
    enum class Alignment { kLeft, kRight, kCentre };
    struct Part {
        Style style;
        std::string text;
    };
    struct Entry {
        Alignment alignment = Alignment::kLeft;
        std::vector<Part> parts;
        // The entry's text as the transcript holds it, parts joined.
        std::string Text() const;
    };

    static constexpr std::size_t kMaxNameCharacters = 64;
    static constexpr std::size_t kMaxMessageBytes = 8 * 1024;
    static constexpr std::size_t kMaxEntries = 2000;

    // Whether this writer joined (true) or hosts, and the session ID the first line names.
    void SetUp(bool isClient, const std::string& roomName);
    void SetRoomName(const std::string& roomName) { mRoomName = roomName; }
    const std::string& GetRoomName() const { return mRoomName; }
    // This writer's own name, which selects the "own" status lines.
    void SetOwnName(const std::string& name) { mOwnName = CleanName(name); }
    const std::string& GetOwnName() const { return mOwnName; }
    bool HasShownSessionLine() const { return mSessionLineShown; }

    // The entries; nothing for text that is not valid UTF-8 or for an empty sender.
    std::optional<Entry> Chat(const std::string& sender, const std::string& message) const;
    std::optional<Entry> Broadcast(const std::string& message) const;
    // The first status after set-up shows the session line instead of its own event.
    std::optional<Entry> Status(const std::string& sender, const std::string& word, const std::string& meetingId,
                                const std::string& passcode);

    // A name as the transcript and the user list show it: valid UTF-8 only (else empty), C0 and
    // C1 controls and bidirectional overrides removed, at most 64 characters.
    static std::string CleanName(const std::string& name);
    // A message: valid UTF-8 only (else nothing), at most 8 KiB cut on a character boundary.
    static std::optional<std::string> CleanMessage(const std::string& message);
    // The status line of the word, own when the sender is this writer; nothing for no line.
    static std::optional<std::string> StatusLine(const std::string& word, bool own, const std::string& sender,
                                                 const std::string& meetingId, const std::string& passcode);
    // The title the window shows for the shared script: "Shared Script: " and the title without
    // the program's own extension.
    static std::string ScriptTitle(const std::string& title);

private:
    bool mIsClient = false;
    bool mSessionLineShown = false;
    std::string mRoomName;
    std::string mOwnName;
};
