/*
 * Turns session events into styled transcript entries, leaving it to the caller to display them.
 * Names, words and messages pass through CleanName or CleanMessage before they enter an entry, and
 * both rest on Decode, which refuses malformed UTF-8. An empty optional means that nothing is to
 * be shown. Call SetUp before the first Status, because that call uses the role and room name for
 * the session's opening line.
 */
#include "model/collab/chat/SVCollabTranscript.h"

#include "model/collab/controller/SVCollabStrings.h"

namespace {

// The code points of valid UTF-8, or nothing.
std::optional<std::vector<char32_t>> Decode(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        if (byte < 0x80) {
            length = 1;
            code = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            // The lead byte gives the length and the top bits, and each following byte adds six
            // more. For C3 A9, C3 leaves 3 and A9 leaves 0x29, so the code is (3 << 6) | 0x29 =
            // 0xE9.
            length = 2;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            code = byte & 0x07;
        } else
            return std::nullopt;
        // Tested before the following bytes are read, so a sequence cut off at the end of the text
        // is refused and not read past.
        if (i + length > text.size())
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // The least code each length may carry, indexed by length. It refuses overlong forms: C0
        // 80 decodes to 0, below the 0x80 that two bytes need. Surrogates and codes above 0x10FFFF
        // are refused as well.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        out.push_back(code);
        i += length;
    }
    return out;
}

// The reverse of Decode for one code point: 0xE9 becomes C3 A9. It checks nothing, so the code
// must be one that Decode accepted.
void Encode(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Control codes, line feed and tab among them, and the bidirectional controls, which could reorder
// the text shown around a name.
bool IsStripped(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}


} // namespace

// Joined without separators, because the parts carry their own line breaks.
std::string SVCollabTranscript::Entry::Text() const {
    std::string text;
    for (const Part& part : parts)
        text += part.text;
    return text;
}

void SVCollabTranscript::SetUp(bool isClient, const std::string& roomName) {
    mIsClient = isClient;
    mRoomName = roomName;
    // Makes the next Status call show the session line again, so each set-up gets its own.
    mSessionLineShown = false;
}

std::string SVCollabTranscript::CleanName(const std::string& name) {
    const auto codes = Decode(name);
    if (!codes)
        return std::string();
    std::string out;
    std::size_t kept = 0;
    for (char32_t code : *codes) {
        if (IsStripped(code))
            continue;
        // Counts the characters kept, not bytes, and stripped ones do not use up the limit. With a
        // limit of 3, kept is 0, 1 and 2 for the characters let through, and the fourth ends the
        // loop.
        if (kept++ == kMaxNameCharacters)
            break;
        Encode(code, out);
    }
    return out;
}

std::optional<std::string> SVCollabTranscript::CleanMessage(const std::string& message) {
    // Decode serves only as a validity test here. Nothing is stripped, so a message keeps its line
    // breaks, and its limit is in bytes where a name's is in characters.
    if (!Decode(message))
        return std::nullopt;
    return sv::collab::CutUTF8(message, kMaxMessageBytes);
}

std::optional<SVCollabTranscript::Entry> SVCollabTranscript::Chat(const std::string& sender,
                                                                  const std::string& message) const {
    const std::string name = CleanName(sender);
    const std::optional<std::string> text = CleanMessage(message);
    // A name that is malformed or consists of stripped characters alone comes back empty, and the
    // line is dropped. An empty message is valid and still gives an entry.
    if (name.empty() || !text)
        return std::nullopt;
    Entry entry;
    entry.parts = {{Style::kName, name}, {Style::kName, "\n"}, {Style::kMessage, *text}, {Style::kMessage, "\n"}};
    return entry;
}

std::optional<SVCollabTranscript::Entry> SVCollabTranscript::Broadcast(const std::string& message) const {
    const std::optional<std::string> text = CleanMessage(message);
    if (!text)
        return std::nullopt;
    Entry entry;
    entry.alignment = Alignment::kCentre;
    entry.parts = {{Style::kBroadcast, *text}, {Style::kBroadcast, "\n"}};
    return entry;
}

// Has three outcomes: a line, no value when nothing is to be shown, and an empty string for an
// unknown word from another writer, which Status still turns into a blank entry.
std::optional<std::string> SVCollabTranscript::StatusLine(const std::string& word, bool own, const std::string& sender,
                                                          const std::string& meetingId, const std::string& passcode) {
    using sv::collab::strings::Fill;
    // Handled before the table because the line reads the same whoever asked, this writer
    // included.
    if (word == "ctlReq")
        return Fill("%s has requested editing role", {sender});
    struct Row {
        const char* word;
        const char* own;   // null: nothing for this writer's own status
        const char* other; // the line for another writer's
    };
    static const Row kRows[] = {
        {"startVideo", "You are now hosting Zoom Meeting ID: %s\nZoom Passcode: %s",
         "%s started Zoom Meeting ID: %s\nZoom Passcode: %s"},
        {"joinVideo", "You have joined the Zoom meeting", "%s has joined the Zoom meeting"},
        {"leaveVideo", "You left the Zoom meeting", "%s has left the Zoom meeting"},
        {"endVideo", "You ended the Zoom meeting", "%s has ended the Zoom meeting"},
        {"vidInProgress", nullptr, "A Zoom meeting is in progress\nZoom Meeting ID: %s\nZoom Passcode: %s"},
        {"userAdd", nullptr, "%s has joined the session"},
        {"disconn", nullptr, "%s has left the session"},
        {"ctlChg", nullptr, "%s has editing role"},
        {"userLost", nullptr, "%s was disconnected from the session"},
    };
    for (const Row& row : kRows) {
        if (word != row.word)
            continue;
        // Of the own lines, only the one for startVideo has places to fill; the others are
        // returned as they stand. A null own text gives no entry.
        if (own)
            return row.own ? std::optional<std::string>(word == "startVideo" ? Fill(row.own, {meetingId, passcode})
                                                                             : std::string(row.own))
                           : std::nullopt;
        // The values must follow the order of the %s marks in the row. The line for vidInProgress
        // names no sender, so it takes only the meeting id and passcode.
        if (word == "startVideo")
            return Fill(row.other, {sender, meetingId, passcode});
        if (word == "vidInProgress")
            return Fill(row.other, {meetingId, passcode});
        return Fill(row.other, {sender});
    }
    if (own)
        return std::nullopt;
    return std::string();
}

std::optional<SVCollabTranscript::Entry> SVCollabTranscript::Status(const std::string& sender, const std::string& word,
                                                                    const std::string& meetingId,
                                                                    const std::string& passcode) {
    using sv::collab::strings::Fill;
    std::optional<std::string> line;
    const std::string room = CleanName(mRoomName);
    // The first call after SetUp shows the session line in place of the status passed in, whose
    // sender and word are then not used.
    if (!mSessionLineShown) {
        mSessionLineShown = true;
        line = mIsClient ? Fill("You have joined Session ID: %s", {room})
                         : Fill("You are now hosting Session ID: %s\nShare the Session ID with your collaborators\n"
                                "\"Refresh\" synchronizes guests' copies",
                                {room});
    } else {
        const std::string name = CleanName(sender);
        if (name.empty())
            return std::nullopt;
        // The cleaned sender is what is compared with mOwnName, so a writer's own status is
        // recognised only if that field holds the same cleaned form.
        line = StatusLine(CleanName(word), name == mOwnName, name, CleanName(meetingId), CleanName(passcode));
    }
    if (!line)
        return std::nullopt;
    Entry entry;
    entry.alignment = Alignment::kRight;
    entry.parts = {{Style::kStatus, *line}, {Style::kStatus, "\n"}};
    return entry;
}

std::string SVCollabTranscript::ScriptTitle(const std::string& title) {
    std::string text = "Shared Script: " + CleanName(title);
    for (const char* extension : {".svxt", ".svx"}) {
        const std::string ending(extension);
        if (text.size() > ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0) {
            text.erase(text.size() - ending.size());
            // Removes one ending at most: "Draft.svx" becomes "Draft", while "Draft.svx.svxt"
            // keeps its ".svx". Without the break the second pass would remove that too.
            break;
        }
    }
    return text;
}
