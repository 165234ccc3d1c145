/*
 * Checks the rules that turn session events and typed text into what a writer reads, calling the
 * transcript directly with no bus, controller or window. The status wording, name cleaning and
 * script title are static functions of their arguments. A transcript object adds state: its
 * set-up, this writer's own name, and whether the session line has been given yet. Text that may
 * not be shown comes back as an empty optional, except from CleanName, which returns an empty
 * string. The last test covers the separate rule for session IDs.
 */
#include "model/collab/chat/SVCollabTranscript.h"
#include "model/collab/session/SVCollabSessionId.h"

#include <gtest/gtest.h>

namespace {

using Style = SVCollabTranscript::Style;

// Every status word, from this writer and from another, as the transcript shows it.
TEST(SVCollabTranscriptTest, StatusWordsGiveTheirLinesForOwnAndOtherSenders) {
    struct Row {
        const char* word;
        bool own;
        // Without a value the transcript gets no line at all. That differs from an empty string:
        // "cnclJoin" from another writer gives a line with no text, while one's own gives nothing,
        // and the comparison tells the two apart.
        std::optional<std::string> line;
    };
    const Row rows[] = {
        {"ctlReq", true, "Bob has requested editing role"},
        {"ctlReq", false, "Bob has requested editing role"},
        {"startVideo", true, "You are now hosting Zoom Meeting ID: 42\nZoom Passcode: pw"},
        {"startVideo", false, "Bob started Zoom Meeting ID: 42\nZoom Passcode: pw"},
        {"joinVideo", true, "You have joined the Zoom meeting"},
        {"joinVideo", false, "Bob has joined the Zoom meeting"},
        {"leaveVideo", true, "You left the Zoom meeting"},
        {"leaveVideo", false, "Bob has left the Zoom meeting"},
        {"endVideo", true, "You ended the Zoom meeting"},
        {"endVideo", false, "Bob has ended the Zoom meeting"},
        {"vidInProgress", true, std::nullopt},
        {"vidInProgress", false, "A Zoom meeting is in progress\nZoom Meeting ID: 42\nZoom Passcode: pw"},
        {"userAdd", true, std::nullopt},
        {"userAdd", false, "Bob has joined the session"},
        {"disconn", false, "Bob has left the session"},
        {"ctlChg", false, "Bob has editing role"},
        {"userLost", false, "Bob was disconnected from the session"},
        {"cnclJoin", false, ""},
        {"cnclJoin", true, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.word) + (row.own ? " own" : " other"));
        // Name, meeting ID and passcode are the same for every row, so differences between lines
        // come from the word and the own flag alone.
        EXPECT_EQ(SVCollabTranscript::StatusLine(row.word, row.own, "Bob", "42", "pw"), row.line);
    }
}

// The first status after set-up is the session line, whatever it says; then the events, "own"
// by this writer's name.
TEST(SVCollabTranscriptTest, TheFirstStatusIsTheSessionLine) {
    for (const bool client : {true, false}) {
        // A new transcript for each role, because the session line is given once per transcript.
        SVCollabTranscript transcript;
        transcript.SetUp(client, "AB-12");
        transcript.SetOwnName("Bob");
        // "userAdd" from Ann would normally read "Ann has joined the session"; as the first status
        // it is replaced by the session line. The same call below, now second, gives the normal
        // text.
        const auto first = transcript.Status("Ann", "userAdd", "", "");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->alignment, SVCollabTranscript::Alignment::kRight);
        EXPECT_EQ(first->Text(), client ? "You have joined Session ID: AB-12\n"
                                        : "You are now hosting Session ID: AB-12\nShare the Session ID with your "
                                          "collaborators\n\"Refresh\" synchronizes guests' copies\n");
        EXPECT_EQ(transcript.Status("Ann", "userAdd", "", "")->Text(), "Ann has joined the session\n");
        // Bob matches the name set above, so this counts as his own "userAdd", which has no line
        // in the status table either.
        EXPECT_FALSE(transcript.Status("Bob", "userAdd", "", ""));
    }
}

// Peer text is a value: markup and "%s" stay as typed and a "%s" inside a name is never filled;
// controls and bidirectional overrides leave names; text that is not UTF-8 is not shown; sizes
// are bounded.
TEST(SVCollabTranscriptTest, PeerTextIsShownAsTypedWithinItsLimits) {
    SVCollabTranscript transcript;
    const auto chat = transcript.Chat("<b>Eve</b>", "%s <a href=\"x\">hi</a>");
    ASSERT_TRUE(chat);
    // Part 0 is the sender's name and part 2 the message; the other two are only counted here.
    ASSERT_EQ(chat->parts.size(), 4u);
    EXPECT_EQ(chat->parts[0].style, Style::kName);
    EXPECT_EQ(chat->parts[0].text, "<b>Eve</b>");
    EXPECT_EQ(chat->parts[2].text, "%s <a href=\"x\">hi</a>");
    // Filling placeholders one after another in the growing text would put the meeting ID into the
    // "%s" of the name. The expected line keeps the sender "%s%s" and the ID "%s" exactly as
    // given.
    EXPECT_EQ(SVCollabTranscript::StatusLine("startVideo", false, "%s%s", "%s", "pw"),
              "%s%s started Zoom Meeting ID: %s\nZoom Passcode: pw");
    // The escape byte goes but the printable "[2J" after it stays. E2 80 AE is U+202E, the
    // right-to-left override, and is removed whole; the closing tab goes too.
    EXPECT_EQ(SVCollabTranscript::CleanName("Ev\x1B[2Je\xE2\x80\xAEgnp.exe\t"), "Ev[2Jegnp.exe");
    EXPECT_EQ(SVCollabTranscript::CleanName(std::string(100, 'x')), std::string(64, 'x'));
    // C3 opens a two-byte character and no continuation byte follows, so this is not UTF-8. The
    // name becomes empty rather than being cut to 64 bytes.
    EXPECT_EQ(SVCollabTranscript::CleanName(std::string(70, '\xC3') + "x").size(), 0u);
    EXPECT_FALSE(transcript.Chat("Eve", "bad \xFF byte"));
    // C0 AF is an overlong form of "/", which UTF-8 forbids; ED A0 80 below encodes a surrogate,
    // which is forbidden as well.
    EXPECT_FALSE(transcript.Chat("Eve", "\xC0\xAF"));
    EXPECT_FALSE(transcript.Chat("", "hi"));
    EXPECT_FALSE(transcript.Broadcast("\xED\xA0\x80"));
    const auto longest = transcript.Chat("Eve", std::string(20000, 'y'));
    ASSERT_TRUE(longest);
    // An overlong message is cut to the limit and still shown, unlike malformed text, which is
    // refused.
    EXPECT_EQ(longest->parts[2].text.size(), SVCollabTranscript::kMaxMessageBytes);
    EXPECT_EQ(transcript.Broadcast("Server going down")->alignment, SVCollabTranscript::Alignment::kCentre);
}

// Only the program's own extension leaves the shared script's title.
TEST(SVCollabTranscriptTest, TheScriptTitleLosesOnlyTheProgramsExtension) {
    EXPECT_EQ(SVCollabTranscript::ScriptTitle("Pilot.svx"), "Shared Script: Pilot");
    EXPECT_EQ(SVCollabTranscript::ScriptTitle("Pilot.svxt"), "Shared Script: Pilot");
    // Cutting at the last dot would wrongly leave "Ep. 2 v1".
    EXPECT_EQ(SVCollabTranscript::ScriptTitle("Ep. 2 v1.3"), "Shared Script: Ep. 2 v1.3");
    EXPECT_EQ(SVCollabTranscript::ScriptTitle("Pilot"), "Shared Script: Pilot");
}

// One rule for every typed session ID.
TEST(SVCollabSessionIdTest, TypedIdsAreTrimmedUpperCasedOrRefused) {
    struct Row {
        const char* typed;
        std::optional<std::string> id;
    };
    // Blanks are trimmed at the ends only, so "ab cd" is refused, and three spaces shrink to
    // nothing and fail like the empty string. "%20" is not decoded, and letters outside ASCII are
    // refused.
    const Row rows[] = {
        {"ab-12", "AB-12"}, {"  x7q-zz\t", "X7Q-ZZ"}, {"AB-12", "AB-12"}, {"ab cd", std::nullopt},
        {"AB%20CD", std::nullopt}, {"room.private", std::nullopt}, {"a#b", std::nullopt}, {"", std::nullopt},
        {"   ", std::nullopt}, {"\xC3\xA9t\xC3\xA9", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // A marker value: it must survive a refusal, which proves that the output is written only
        // when the ID is accepted.
        std::string id = "unchanged";
        const bool taken = sv::collab::NormalizeSessionId(row.typed, id);
        EXPECT_EQ(taken, row.id.has_value());
        EXPECT_EQ(id, row.id.value_or("unchanged"));
    }
}

} // namespace
