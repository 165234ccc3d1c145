/*
 * Plays short written key sequences into a paragraph and compares what the writer would then see
 * with a table. Play splits a sequence into single keystrokes and sends them through the fixture's
 * typing helper, so text, session and list window change together as they do in use. The checks
 * then read the paragraph from Shown, the state from the manager, the rows from the window and the
 * untyped rest of the match from Completion. The cases share one manager, so it is reset before
 * the next sequence starts.
 */
#include "model/cuewise/manager/CuewiseTyping.h"

#include "core/services/events/SVKey.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/cuewise/manager/SVCuewiseSession.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class SVCuewiseKeysTest : public CuewiseMgrFixture {
protected:
    // Plays the keys: letters as typed; "<Name>" a named key (Right, Left, Down, Up, Tab, Enter,
    // Esc, Del, Space).
    void Play(const std::string& keys)
    {
        // Space is missing here because it is typed as text, not sent as a key code. A name in
        // neither place makes at() throw, so a misspelt key fails the test instead of being
        // skipped.
        static const std::map<std::string, std::uint32_t> named = {
            {"Right", SVKey::kRightArrow}, {"Left", SVKey::kLeftArrow}, {"Down", SVKey::kDownArrow},
            {"Up", SVKey::kUpArrow},       {"Tab", SVKey::kTab},        {"Enter", SVKey::kEnter},
            {"Esc", SVKey::kEsc},          {"Del", SVKey::kDelete}};
        for (std::size_t at = 0; at < keys.size();) {
            if (keys[at] == '<') {
                // Each '<' needs a '>' after it. In "m<Down><Right>" the first '<' is at 1 and its
                // '>' at 6, so the name is the 4 characters from 2, "Down", and reading goes on at
                // 7.
                const std::size_t end = keys.find('>', at);
                const std::string name = keys.substr(at + 1, end - at - 1);
                if (name == "Space")
                    typing->Type(" ");
                else
                    typing->Key(named.at(name));
                at = end + 1;
            } else {
                // One byte is typed at a time, so plain letters in a sequence must be ASCII; a
                // UTF-8 letter such as É would arrive in pieces.
                typing->Type(keys.substr(at, 1));
                ++at;
            }
        }
    }
    std::string Completion() const
    {
        SVCuewiseSession* session = Manager().GetCurrentSession();
        // Without a session there is nothing to offer, which the table writes as an empty
        // completion.
        return session ? Manager().GetCompletionText(session->GetPrefix()) : std::string();
    }
};

} // namespace

// Key sequences in Character, Scene Heading and Transition paragraphs through the real typing
// path: the paragraph as shown with the caret, the session state, the rows of the list window
// while it shows ("-" hidden), and the completion the inline match offers.
TEST_F(SVCuewiseKeysTest, KeySequencesInCuesHeadingsAndTransitions)
{
    struct Case {
        const char* label;
        const char* element;
        const char* start;
        const char* keys;
        const char* shown;
        // Compared as a plain number: 0 idle, 1 matching, 2 element chooser. Renumbering the
        // manager's states breaks this column.
        int state;
        // "*" leaves the rows unchecked, for the chooser case, which is only about the state.
        const char* rows;
        const char* completion;
    };
    const Case cases[] = {
        {"one letter offers both names in tally order", "C", "|", "m", "M|", 1, "MARTHA,MARY", "ARTHA"},
        {"the letter again selects the next name", "C", "|", "mm", "M|", 1, "MARTHA,MARY", "ARY"},
        {"and wraps to the first", "C", "|", "mmm", "M|", 1, "MARTHA,MARY", "ARTHA"},
        {"a non-ASCII name from its start", "C", "|", "jos", "JOS|", 1, "JOSÉ", "É"},
        {"Right Arrow accepts", "C", "|", "jos<Right>", "JOSÉ|", 0, "-", ""},
        {"Tab accepts and is used", "C", "|", "jos<Tab>", "JOSÉ|", 0, "-", ""},
        {"Esc leaves the typed text", "C", "|", "jos<Esc>", "JOS|", 0, "-", ""},
        {"Down then Right accepts the next row", "C", "|", "m<Down><Right>", "MARY|", 0, "-", ""},
        {"nothing to match", "C", "|", "x", "X|", 0, "-", ""},
        {"a space in an empty cue opens every name", "C", "|", "<Space>", "|", 1, "JOSÉ,MARTHA,MARY,ÆON", "JOSÉ"},
        {"and Down picks the next", "C", "|", "<Space><Down><Right>", "MARTHA|", 0, "-", ""},
        {"Delete back to an empty cue offers every name", "C", "|", "m<Del>", "|", 1, "JOSÉ,MARTHA,MARY,ÆON", "JOSÉ"},
        {"'(' after a name opens the extensions", "C", "MARY|", "(", "MARY (|", 1, "(V.O.),(O.S.)", "V.O.)"},
        {"and Right Arrow completes one", "C", "MARY|", "(<Right>", "MARY (V.O.)|", 0, "-", ""},
        {"Enter in an empty cue opens the chooser", "C", "|", "<Enter>", "|", 2, "*", ""},
        {"Delete closes the chooser", "C", "|", "<Enter><Del>", "|", 0, "-", ""},
        {"an intro completes with its separator", "SH", "|", "i<Right>", "INT. |", 0, "-", ""},
        {"the intro's rest shows the separator", "SH", "|", "i", "I|", 1, "INT", "NT. "},
        {"a location after the intro", "SH", "INT. |", "k", "INT. K|", 1, "KITCHEN", "ITCHEN"},
        {"Tab accepts the location", "SH", "INT. |", "k<Tab>", "INT. KITCHEN|", 0, "-", ""},
        {"Tab after a location opens the times", "SH", "INT. KITCHEN|", "<Tab>", "INT. KITCHEN - |", 1, "DAY,NIGHT",
         "DAY"},
        {"a non-ASCII location (shown in capitals)", "SH", "EXT. |", "stra<Right>", "EXT. STRASSE|", 0, "-", ""},
        {"a transition", "T", "|", "c", "C|", 1, "CUT TO:", "UT TO:"},
        {"a transition accepted", "T", "|", "f<Right>", "FADE OUT.|", 0, "-", ""},
    };
    for (const Case& c : cases) {
        // Several cases end with a match or the chooser still open; without the reset the next
        // case's keys would go to that old list.
        Manager().Reset();
        SetParagraph(c.element, c.start);
        Play(c.keys);
        EXPECT_EQ(Shown(), c.shown) << c.label;
        EXPECT_EQ(Manager().GetSessionState(), c.state) << c.label;
        if (std::string(c.rows) != "*") {
            EXPECT_EQ(Window().IsVisible() ? Window().Rows() : "-", c.rows) << c.label;
        }
        EXPECT_EQ(Completion(), c.completion) << c.label;
    }
}

// Typing on past a matched intro (one that other intros begin with) into the location ends the
// intro's match and matches the location from its first letter.
TEST_F(SVCuewiseKeysTest, TypingOnIntoTheNextPartMatchesThatPart)
{
    // With a second intro beginning with INT, typing "int" leaves two rows open, so the match is
    // not settled when the separator follows.
    Lists().Names(SVCuewiseListIndex::kSceneIntros).emplace_back("INTERCUT");
    SetParagraph("SH", "|");
    Play("int");
    EXPECT_EQ(Window().Rows(), "INT,INTERCUT");
    Play(". k");
    EXPECT_EQ(Shown(), "INT. K|");
    EXPECT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kMatching);
    EXPECT_EQ(Window().IsVisible() ? Window().Rows() : "-", "KITCHEN");
    EXPECT_EQ(Completion(), "ITCHEN");
}
