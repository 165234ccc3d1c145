/*
 * Sends key events to a script's text and compares the paragraphs, the caret and the format with
 * what is expected. Helpers build the events, either a named key without text or a character key
 * with its text, and feed whole strings one key at a time, so rules that fire in the middle of a
 * word run as they would for a user. Beeps and prompts go to a recording user liaison held by the
 * fixture. Most tests are tables whose rows each build a fresh script, and some compare the typed
 * result with the same script built directly.
 */
#include "model/ScriptBuilder.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/recording/SVRecordingUserLiason.h"

#include "core/services/events/SVEvent.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/macros/SVMacroObject.h"
#include "model/scripttext/SVListPrefix.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The order of the fields matters, because the tables fill them by position: command, option,
// shift.
struct Mods {
    bool command = false;
    bool option = false;
    bool shift = false;
};

constexpr Mods kNone{};
constexpr Mods kShift{false, false, true};

// Carries a key code and an empty text, so the text must recognise it by the code alone.
SVKeyEvent NamedKey(std::uint32_t code, Mods mods = kNone) {
    return SVKeyEvent(mods.command, mods.option, mods.shift, SVEvent::GetCurrentTicks(), std::string(), false,
                      SVKey(code));
}

// The unshifted text is what the key gives without Shift, such as "/" for "?". It is empty unless
// a test passes it.
SVKeyEvent CharKey(const std::string& text, Mods mods = kNone, const std::string& unshifted = std::string()) {
    SVKeyEvent event(mods.command, mods.option, mods.shift, SVEvent::GetCurrentTicks(), text, false, SVKey(text));
    event.SetUnshiftedText(unshifted);
    return event;
}

// Sends one event per byte, so it is only for ASCII strings. An alias or an introduction may
// change the paragraph between two characters of the string.
void TypeString(SVSPText& text, const std::string& typed) {
    for (const char c : typed)
        text.CharTyped(CharKey(std::string(1, c)));
}

// The format of [start, end) as the text answers it: font, size, style and character sheet.
std::string FormatOf(const SVSPText& text, int start, int end) {
    // Returned as one string, so a mismatch shows font, size, style and sheet together in the
    // failure message.
    const SVFontDesc font = text.GetFontDesc(SVRangeSpec(start, end));
    return "\"" + font.GetName() + "\" " + std::to_string(font.GetSize()) + " style " + std::to_string(font.GetStyle()) +
           " sheet " + std::to_string(text.GetStyleSheetID(SVRangeSpec(start, end)).GetStyleID());
}

// A new fixture is made for each test, so beeps and prompts do not carry over from one test to the
// next. Within a test they add up.
class SVSPTextKeysTest : public testing::Test {
protected:
    SVScopedRecordingUserLiason liaison;
};

} // namespace

// The Enter, Delete and Tab rules as one table: the rows before, the key, the rows after (with
// the caret), and whether the key beeped.
TEST_F(SVSPTextKeysTest, EnterDeleteAndTabFollowTheElementRules) {
    enum class Key { kEnter, kDelete, kFwdDelete, kTab };
    struct Case {
        const char* label;
        std::vector<ScriptRow> rows;
        Key key;
        Mods mods;
        const char* after;
        bool beeps;
    };
    // A "|" in a row's text is the caret, and two of them enclose a selection. A dump puts the
    // element's code and another "|" in front, so "A||" is an empty action with the caret in it
    // and "C|JO / C||HN" has the caret before "HN". In "A||Walks.|" the whole paragraph is still
    // selected: the key was refused and beeped.
    const Case cases[] = {
        {"Enter after a scene heading", {{"SH", "INT. HOUSE - DAY|"}}, Key::kEnter, kNone, "SH|INT. HOUSE - DAY / A||", false},
        {"Enter in an empty paragraph", {{"A", "Walks."}, {"A", "|"}}, Key::kEnter, kNone, "A|Walks. / A||", true},
        {"Enter with the whole paragraph selected", {{"A", "|Walks.|"}}, Key::kEnter, kNone, "A||Walks.|", true},
        {"Enter inside a paragraph splits it", {{"C", "JO|HN"}}, Key::kEnter, kNone, "C|JO / C||HN", false},
        {"Enter before blanks only", {{"A", "Walks.|  "}}, Key::kEnter, kNone, "A|Walks.   / A||", false},
        {"Enter after a cue", {{"C", "JOHN|"}}, Key::kEnter, kNone, "C|JOHN / D||", false},
        {"Enter before a parenthetical's ')'", {{"P", "(quietly|)"}}, Key::kEnter, kNone, "P|(quietly) / D||", false},
        {"Enter after dialogue", {{"D", "Hello.|"}}, Key::kEnter, kNone, "D|Hello. / A||", false},
        {"Enter with a selection inside a paragraph", {{"A", "W|alk|s."}}, Key::kEnter, kNone, "A|Walks. / A||", false},
        {"Shift+Enter breaks the line", {{"A", "Wal|ks."}}, Key::kEnter, kShift, "A|Wal\n|ks.", false},
        {"Enter continues a list", {{"A", "- item|"}}, Key::kEnter, kNone, "A|- item / A|- |", false},
        {"Enter on an empty item ends the list", {{"A", "- item"}, {"A", "- |"}}, Key::kEnter, kNone, "A|- item / A||", false},
        {"Delete would join dialogue to action", {{"A", "Walks."}, {"D", "|Hello."}}, Key::kDelete, kNone, "A|Walks. / D||Hello.", true},
        {"Forward delete would join action to a cue", {{"A", "Walks.|"}, {"C", "JOHN"}}, Key::kFwdDelete, kNone, "A|Walks.| / C|JOHN", true},
        {"Delete joins paragraphs of one element", {{"A", "One."}, {"A", "|Two."}}, Key::kDelete, kNone, "A|One.|Two.", false},
        {"Delete inside '()' removes the parenthetical", {{"C", "JOHN"}, {"P", "(|)"}, {"D", "Hi."}}, Key::kDelete, kNone, "C|JOHN| / D|Hi.", false},
        {"Delete in an empty paragraph after an empty one", {{"A", ""}, {"A", "|"}, {"A", "x"}}, Key::kDelete, kNone, "A|| / A|x", false},
        {"Forward delete at a paragraph start deletes a character", {{"A", "|Walks."}}, Key::kFwdDelete, kNone, "A||alks.", false},
        {"Command+Shift+Delete empties the paragraph", {{"A", "Wal|ks."}, {"A", "x"}}, Key::kDelete, Mods{true, false, true}, "A|| / A|x", false},
        {"Tab in an empty action makes a cue", {{"A", "|"}}, Key::kTab, kNone, "C||", false},
        {"Shift+Tab in an empty action makes a scene heading", {{"A", "|"}}, Key::kTab, kShift, "SH||", false},
        {"Tab after a cue starts a parenthetical", {{"C", "JOHN|"}}, Key::kTab, kNone, "C|JOHN / P|(|)", false},
        {"Tab after dialogue starts a parenthetical", {{"D", "Hello.|"}}, Key::kTab, kNone, "D|Hello. / P|(|)", false},
        {"Tab after a parenthetical starts dialogue", {{"P", "(quietly)|"}}, Key::kTab, kNone, "P|(quietly) / D||", false},
        {"Tab before a parenthetical's ')'", {{"P", "(quietly|)"}}, Key::kTab, kNone, "P|(quietly) / D||", false},
        {"Tab inside dialogue does nothing", {{"D", "Hel|lo."}}, Key::kTab, kNone, "D|Hel|lo.", false},
    };
    for (const Case& c : cases) {
        ScriptBuilder built(c.rows);
        built.Text().SetPageView(); // lines as wide as the page: a list prefix is read from the first line
        // The liaison counts over all rows, so each row is judged by the difference.
        const int beeps = liaison->beeps;
        switch (c.key) {
        case Key::kEnter:
            built.Text().CharTyped(NamedKey(SVKey::kEnter, c.mods));
            break;
        case Key::kDelete:
            built.Text().CharTyped(NamedKey(SVKey::kDelete, c.mods));
            break;
        case Key::kFwdDelete:
            built.Text().CharTyped(NamedKey(SVKey::kFwdDelete, c.mods));
            break;
        case Key::kTab:
            // Tab is tested at the transition itself and not as a key event. The flag is Shift,
            // which turns an empty action into a heading instead of a cue.
            built.Text().ApplyTabTransition(c.mods.shift);
            break;
        }
        EXPECT_EQ(built.Dump(true), c.after) << c.label;
        // A refused key beeps exactly once, and an accepted one not at all.
        EXPECT_EQ(liaison->beeps - beeps, c.beeps ? 1 : 0) << c.label;
    }
}

// A successor the element list lacks: Tab leaves the text, the caret and the undo history as
// they were, at the end of a paragraph and in an empty one alike.
TEST_F(SVSPTextKeysTest, TabTowardsAnElementTheListLacksChangesNothing) {
    const struct {
        const char* label;
        std::vector<ScriptRow> rows;
        const char* element;
    } cases[] = {
        {"at the end of a cue", {{"SH", "INT. HOUSE"}, {"C", "JOHN|"}, {"A", "Rain."}}, "C"},
        {"at the end of the text", {{"A", "Rain."}, {"D", "Hello.|"}}, "D"},
        {"in an empty action", {{"A", "Rain."}, {"A", "|"}}, "A"},
    };
    for (const auto& c : cases) {
        // Declared before the script so that it is destroyed after it. The text is also detached
        // from it at the end of the row.
        SVUndoMgr undo;
        ScriptBuilder built(c.rows);
        built.Text().SetOwnerUndoMgr(&undo);
        // Replaces the element's Tab rule with one that names the same successor in every
        // situation, an element the script's list does not have.
        built.Element(c.element)->SetTabBehavior([](bool, bool) { return std::string("Flashback"); });
        const std::string before = built.Dump(true);
        // The transition answers true although it changes nothing, so the return value does not
        // tell a caller whether the text changed.
        EXPECT_TRUE(built.Text().ApplyTabTransition(false)) << c.label;
        EXPECT_EQ(built.Dump(true), before) << c.label;
        // No step at all may be recorded, not even an empty one that the user would have to undo.
        EXPECT_EQ(undo.GetTopUndoObject(), nullptr) << c.label;
        built.Text().SetOwnerUndoMgr(nullptr);
    }
}

// Text typed into the paragraph that Enter or Tab made takes its element's format, as the same
// paragraph built with its text does, not the format of the paragraph before it.
TEST_F(SVSPTextKeysTest, TextTypedAfterAnElementChangeTakesTheNewElementsFormat) {
    const struct {
        const char* label;
        std::vector<ScriptRow> rows;
        bool tab;
        std::vector<ScriptRow> built;
    } cases[] = {
        {"Enter after a scene heading", {{"SH", "INT. HOUSE|"}}, false, {{"SH", "INT. HOUSE"}, {"A", "typed"}}},
        {"Tab in the action after it", {{"A", "Rain.|"}}, true, {{"A", "Rain."}, {"C", "typed"}}},
        {"Enter after a cue", {{"A", "Rain."}, {"C", "ANN|"}}, false, {{"A", "Rain."}, {"C", "ANN"}, {"D", "typed"}}},
        {"Enter after dialogue", {{"C", "ANN"}, {"D", "Hello.|"}}, false, {{"C", "ANN"}, {"D", "Hello."}, {"A", "typed"}}},
    };
    for (const auto& c : cases) {
        ScriptBuilder typed(c.rows);
        // Enter comes first in the Tab row too: after "Rain." it makes an empty action, which Tab
        // then turns into a cue.
        typed.Text().CharTyped(NamedKey(SVKey::kEnter));
        if (c.tab)
            typed.Text().ApplyTabTransition(false);
        TypeString(typed.Text(), "typed");
        const ScriptBuilder built(c.built);
        // Both scripts must have the same paragraphs before formats are compared, since the same
        // offsets are used in both.
        ASSERT_EQ(typed.Dump(), built.Dump()) << c.label;
        const int paragraph = static_cast<int>(c.built.size()) - 1;
        const int start = built.ParagraphStart(paragraph);
        ASSERT_EQ(typed.ParagraphStart(paragraph), start) << c.label;
        // The five characters are the word "typed". The reference is a paragraph that was given
        // its element when it was built, so a format left over from the paragraph before shows as
        // a difference.
        EXPECT_EQ(FormatOf(typed.Text(), start, start + 5), FormatOf(built.Text(), start, start + 5)) << c.label;
    }
}

TEST(SVListPrefixTest, PrefixesAreHyphensAsterisksBulletsOrThreeDotsBetweenBlanks) {
    const struct {
        std::u16string line;
        std::u16string prefix;
    } cases[] = {
        {u"- item", u"- "},        {u"  *-* item", u"  *-* "}, {u"\u2022item", u"\u2022"},
        {u"... and so", u"... "},  {u".. no", u""},            {u"item - x", u""},
        {u"", u""},                {u"   ", u""},              {u"--", u"--"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::sptext::MatchListPrefix(c.line), c.prefix) << sv::ToUTF8(c.line);
    // A line of ten thousand hyphens is matched in one pass.
    const std::u16string hyphens(10000, u'-');
    // The blank behind the hyphens belongs to the prefix, the "x" does not.
    EXPECT_EQ(sv::sptext::MatchListPrefix(hyphens + u" x"), hyphens + u" ");
    EXPECT_EQ(sv::sptext::MatchListPrefix(hyphens), hyphens);
}

// The last character typed completes the pattern. The "." makes "int" a scene heading in place.
// The ":" makes "CUT TO" a transition and also opens an empty heading after it. A colon behind
// ordinary words changes nothing.
TEST_F(SVSPTextKeysTest, TypedIntroductionsAndTransitionsChangeTheElement) {
    ScriptBuilder intro(std::vector<ScriptRow>{{"A", "int|"}});
    intro.Text().CharTyped(CharKey("."));
    EXPECT_EQ(intro.Dump(true), "SH|int.|");

    ScriptBuilder cut(std::vector<ScriptRow>{{"A", "CUT TO|"}});
    cut.Text().CharTyped(CharKey(":"));
    EXPECT_EQ(cut.Dump(true), "T|CUT TO: / SH||");

    ScriptBuilder plain(std::vector<ScriptRow>{{"A", "He said|"}});
    plain.Text().CharTyped(CharKey(":"));
    EXPECT_EQ(plain.Dump(true), "A|He said:|");
}

// A heading reached by typing its introduction into an action is formatted as one built as a
// heading: what is typed after the "." takes the heading's capitals, not the action's format.
TEST_F(SVSPTextKeysTest, AHeadingTypedIntoAnActionTakesTheHeadingsFormat) {
    // Small letters, capitals and an introduction with a slash. The characters are kept as typed,
    // as the equal dumps show, and the capitals come from the style.
    for (const char* typed : {"ext. park - day", "INT. HALL", "i/e: car"}) {
        ScriptBuilder script(std::vector<ScriptRow>{{"A", "Rain."}, {"A", "|"}});
        TypeString(script.Text(), typed);
        const ScriptBuilder built(std::vector<ScriptRow>{{"A", "Rain."}, {"SH", typed}});
        ASSERT_EQ(script.Dump(), built.Dump()) << typed;
        const int start = built.ParagraphStart(1);
        const int end = start + static_cast<int>(std::string(typed).size());
        // Asked one character at a time, because the characters before the "." were typed while
        // the paragraph was still an action. One answer for the whole range could hide a mixed
        // format.
        for (int at = start; at < end; ++at)
            EXPECT_EQ(FormatOf(script.Text(), at, at + 1), FormatOf(built.Text(), at, at + 1)) << typed << " at " << at;
        // Checks the capitals directly as well, since the comparison above would also pass if both
        // scripts lacked them.
        EXPECT_NE(script.Text().GetFontDesc(SVRangeSpec(end - 1, end)).GetStyle() & SVFontSpec::kAllCaps, 0) << typed;
    }
}

// The first two keys each post the notification and type nothing. The third is "?" with Shift
// alone, so it is ordinary text: two entries in the log and a single "?" in the paragraph.
TEST_F(SVSPTextKeysTest, SayPageNumberIsCtrlShiftWithTheQuestionMarkKeyOrAnInvertedMark) {
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "Walks.|"}});
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("say", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Say Page Number", &built.Text());
    built.Text().CharTyped(CharKey("?", Mods{true, false, true}, "/"));
    // The inverted question mark as two bytes of UTF-8. It needs no modifiers to count as the
    // command.
    built.Text().CharTyped(CharKey("\xC2\xBF"));
    built.Text().CharTyped(CharKey("?", kShift));
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(built.Dump(true), "A|Walks.?|");
}

// The two shortcut codes differ only in their first digit, and the two key presses differ in Shift
// and in the text it produces. In an empty action the macro changes the paragraph itself. Behind
// text it starts a new one.
TEST_F(SVSPTextKeysTest, MacroKeysRunTheirMacrosWithTheUnshiftedDigit) {
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "|"}});
    std::vector<SVMacroObject> macros(2);
    macros[0].SetName("INT");
    macros[0].SetText("INT. ");
    macros[0].SetElement("Scene Heading");
    macros[0].SetShortcutCode("0111");
    macros[1].SetName("CUTTO");
    macros[1].SetText("CUT TO:");
    macros[1].SetElement("Transition");
    // The element that follows the macro's text. It is why the second dump ends in an empty scene
    // heading that holds the caret.
    macros[1].SetTransition("Scene Heading");
    macros[1].SetShortcutCode("1111");
    built.Text().SetMacros(macros);

    built.Text().CharTyped(CharKey("1", Mods{true, true, false}));
    EXPECT_EQ(built.Dump(true), "SH|INT. |");

    ScriptBuilder second(std::vector<ScriptRow>{{"A", "Walks.|"}});
    second.Text().SetMacros(macros);
    // Qt reports Shift+1 as "!"; the digit comes with it.
    second.Text().CharTyped(CharKey("!", Mods{true, true, true}, "1"));
    EXPECT_EQ(second.Dump(true), "A|Walks. / T|CUT TO: / SH||");
}

// The first macro expands as soon as its alias is complete. The second is marked for confirmation,
// so its alias stays in the text and a prompt is shown until Enter accepts it. It is also limited
// to Action.
TEST_F(SVSPTextKeysTest, TypedAliasesExpandAndAConfirmedOneWaitsForEnter) {
    std::vector<SVMacroObject> macros(2);
    macros[0].SetName("interior");
    macros[0].SetText("interior");
    macros[0].SetAliasText("int");
    macros[0].SetActivateIn("All\xFF");
    macros[1].SetName("exterior");
    macros[1].SetText("exterior");
    macros[1].SetAliasText("ext");
    macros[1].SetActivateIn("Action\xFF");
    macros[1].SetAliasFlags(SVMacroObject::kConfirm);

    ScriptBuilder built(std::vector<ScriptRow>{{"A", "|"}});
    built.Text().SetMacros(macros);
    // The alias is stored as "int", so it is matched without regard to case, and the capital typed
    // is carried over to the expansion.
    TypeString(built.Text(), "Int");
    EXPECT_EQ(built.Dump(true), "A|Interior|");

    ScriptBuilder confirm(std::vector<ScriptRow>{{"A", "|"}});
    confirm.Text().SetMacros(macros);
    TypeString(confirm.Text(), "ext");
    EXPECT_EQ(confirm.Dump(true), "A|ext|");
    EXPECT_TRUE(liaison->promptShown);
    EXPECT_EQ(liaison->promptText, "exterior");
    // With a prompt pending, Enter accepts the macro and does not start a new paragraph, so the
    // dump still has one.
    confirm.Text().CharTyped(NamedKey(SVKey::kEnter));
    EXPECT_EQ(confirm.Dump(true), "A|exterior|");
    EXPECT_FALSE(liaison->promptShown);
    EXPECT_FALSE(confirm.Text().IsMacroPromptPending());

    // Out of its element the confirmed alias is plain text.
    ScriptBuilder dialogue(std::vector<ScriptRow>{{"D", "|"}});
    dialogue.Text().SetMacros(macros);
    // Even the blank that ends the word does not expand it in a dialogue paragraph.
    TypeString(dialogue.Text(), "ext ");
    EXPECT_EQ(dialogue.Dump(true), "D|ext |");
}

// The expansion adapts to what was typed: "INT" puts all of "interior" in capitals and "Int" only
// its first letter, while small letters leave the macro's text as it is, so " - DAY" keeps its
// capitals. A leading blank is dropped when one already stands before the alias: "x " and " - DAY"
// give "x - DAY", with one blank.
TEST_F(SVSPTextKeysTest, SmartReplaceFollowsTheTypedCase) {
    struct Case {
        const char* text;
        const char* before;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {"interior", "|", "int", "A|interior|"},
        {"interior", "|", "INT", "A|INTERIOR|"},
        {"interior", "|", "Int", "A|Interior|"},
        {"New York", "|", "Ny", "A|New York|"},
        {" - DAY", "x |", "ny", "A|x - DAY|"},
        {" - DAY", "|", "ny", "A| - DAY|"},
    };
    for (const Case& c : cases) {
        std::vector<SVMacroObject> macros(1);
        macros[0].SetName("m");
        macros[0].SetText(c.text);
        // The alias is always in small letters and is chosen by length: three characters typed
        // belong to "int", two to "ny".
        macros[0].SetAliasText(std::string(c.typed).size() == 3 ? "int" : "ny");
        macros[0].SetActivateIn("All\xFF");
        ScriptBuilder built(std::vector<ScriptRow>{{"A", c.before}});
        built.Text().SetMacros(macros);
        TypeString(built.Text(), c.typed);
        EXPECT_EQ(built.Dump(true), c.after) << c.text << " " << c.typed;
    }
}
