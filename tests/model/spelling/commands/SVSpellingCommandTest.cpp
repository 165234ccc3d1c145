/*
 * Runs the spelling menu commands on small scripts and checks the text, undo steps, spelling marks
 * and notifications. A test first chooses a scripted engine or the real one, builds the script,
 * opens the menu at a position with MenuAt, and then makes a command by its number. The order
 * matters, because the commands work on the word range the pane took when the menu was opened.
 * Later tests cover read-only text, a range left stale by an edit, and the command factories.
 */
#include "model/spelling/commands/SVSpellingCommand.h"

#include "model/spelling/SpellTestSupport.h"
#include "model/spelling/commands/SpellingCommandPane.h"
#include "support/recording/SVRecordingCommandUIObject.h"

#include "core/services/commands/SVCommand.h"
#include "model/spelling/commands/SVCapitalizeWordCommand.h"
#include "model/spelling/commands/SVSpellingSuggestionCommand.h"
#include "model/textcommands/SVScriptPaneCommandFactory.h"
#include "model/textcommands/SVSecureScriptPaneCommandFactory.h"
#include "model/textpanes/SVTextPaneCommandFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using spelltest::SpellingCommandFixture;

// Has the command update a recording menu object and reads back its enabled flag. A command that
// sets no flag counts as disabled.
bool IsEnabled(const SVCommand& command) {
    return SVRecordingCommandUIObject::Validated(command, 0)->enabled.value_or(false);
}

class SVSpellingCommandTest : public SpellingCommandFixture {};

// Twelve guesses are more than the nine places the menu offers, so a test can ask for one past the
// last place.
const std::vector<std::string> kTwelveGuesses = {"The", "Ten", "Tea", "Tee", "Tel", "Tex",
                                                 "Ted", "Teg", "Tem", "Tew", "Ter", "Tet"};

} // namespace

// A suggestion item replaces the word with the guess the menu showed in its place, as one undo
// step; the menu leaves out a guess it already lists, and the commands count places the same way.
TEST_F(SVSpellingCommandTest, ASuggestionPutsInTheGuessOfItsMenuPlace) {
    struct Case {
        const char* name;
        std::vector<std::string> guesses;
        int command;
        const char* after;
    };
    // Number 1250 is the first place, so 1253 takes the guess at index 3, Tee. Places are counted
    // after guesses are left out: in The, The, Ten the second place, 1251, is Ten. A guess titled
    // Ignore is skipped as well, which moves Ten up to 1250.
    const std::vector<Case> cases = {
        {"fourth of twelve", kTwelveGuesses, 1253, "A|Tee cat sat."},
        {"first", kTwelveGuesses, 1250, "A|The cat sat."},
        {"ninth, the last place", kTwelveGuesses, 1258, "A|Tem cat sat."},
        {"after a duplicate", {"The", "The", "Ten"}, 1251, "A|Ten cat sat."},
        {"after a guess titled like an item", {"Ignore", "Ten"}, 1250, "A|Ten cat sat."},
        {"the tenth place is never listed", kTwelveGuesses, 1259, "A|Teh cat sat."},
        {"beyond the guesses", {"The", "The"}, 1251, "A|Teh cat sat."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSpellEngine& engine = UseScripted();
        // The problem and the guesses are scripted before the menu is opened, so that it has
        // something to list for Teh.
        engine.kinds["Teh"] = kSpellMisspelled;
        engine.guesses["Teh"] = c.guesses;
        Build({{"A", "Teh cat sat."}});
        MenuAt(1);
        const SVCommand command = Command(c.command);
        // An expected text equal to the starting text means the command must refuse, and Execute
        // must report that.
        const bool changes = std::string(c.after) != "A|Teh cat sat.";
        EXPECT_EQ(command.Execute(), changes);
        EXPECT_EQ(built->Dump(), c.after);
        if (!changes)
            continue;
        // The command object names its guess, and that must be the very word now standing in the
        // text.
        const auto* suggestion = dynamic_cast<SVSpellingSuggestionCommand*>(command.GetImp().get());
        ASSERT_NE(suggestion, nullptr);
        EXPECT_EQ(built->Dump(), "A|" + suggestion->GetSuggestion() + " cat sat.");
        UndoAll();
        EXPECT_EQ(built->Dump(), "A|Teh cat sat.");
    }
}

TEST_F(SVSpellingCommandTest, CapitalizeUpperCasesTheFirstLetterAndLeavesTheCaretAfterTheWord) {
    ScriptedSpellEngine& engine = UseScripted();
    engine.kinds["the"] = kSpellCapitalization;
    Build({{"A", "Stop. the end."}});
    // Position 7 lies inside the word, which begins at 6; the menu must take in the whole word and
    // not start at the clicked position.
    MenuAt(7);
    ASSERT_EQ(pane->GetMenuWordRange().start, 6);
    EXPECT_TRUE(Command(SVSpellCheckedTextPane::kCapitalizeCommand).Execute());
    EXPECT_EQ(built->Dump(true), "A|Stop. The| end.");
    UndoAll();
    EXPECT_EQ(built->Dump(), "A|Stop. the end.");
}

TEST_F(SVSpellingCommandTest, CapitalizeChangesTheFirstCharacterOnly) {
    struct Case {
        const char* word;
        const char* capitalized;
    };
    // The first character may lie outside ASCII, as with ÿ and é, and may grow, as ß becomes SS
    // and lengthens the word. The rest keeps its case, so éTAT becomes ÉTAT, and an empty word
    // stays empty.
    for (const Case& c : {Case{"the", "The"}, Case{"ÿes", "Ÿes"}, Case{"éTAT", "ÉTAT"}, Case{"ALL", "ALL"},
                          Case{"ßtrasse", "SStrasse"}, Case{"", ""}})
        EXPECT_EQ(SVCapitalizeWordCommand::Capitalize(c.word), c.capitalized) << c.word;
}

TEST_F(SVSpellingCommandTest, DeleteRepeatedWordTakesTheSecondWordAndItsSpaceInOneUndoStep) {
    ScriptedSpellEngine& engine = UseScripted();
    engine.kinds["again"] = kSpellRepeatedWord;
    Build({{"A", "Say it again again now."}});
    // The first again starts at 7 and the second at 13, so position 15 opens the menu on the
    // repeated one. One space must go with it, or two would remain before now.
    MenuAt(15);
    ASSERT_EQ(pane->GetMenuWordRange().start, 13);
    EXPECT_TRUE(Command(SVSpellCheckedTextPane::kDeleteRepeatedWordCommand).Execute());
    EXPECT_EQ(built->Dump(), "A|Say it again now.");
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(built->Dump(), "A|Say it again again now.");
    EXPECT_FALSE(undo.CanUndo());
}

// Ignore leaves the other occurrences marked; Ignore All clears them all; both mark the document
// modified, with the real engine and the checker's ticks.
TEST_F(SVSpellingCommandTest, IgnoreOnceLeavesOtherOccurrencesAndIgnoreAllClearsThem) {
    struct Case {
        int command;
        const char* marks;
    };
    // The words stand at 0 to 6 and 15 to 21 of 22 positions. The menu is opened on the first, so
    // Ignore leaves the tildes of the second. Ignore All clears both, although they differ in the
    // case of their first letter.
    for (const Case& c : {Case{SVSpellCheckedTextPane::kIgnoreCommand, "...............~~~~~~."},
                          Case{SVSpellCheckedTextPane::kIgnoreAllCommand, "......................"}}) {
        SCOPED_TRACE(c.command);
        spelltest::UseHunspell();
        Build({{"A", "Zyxwvu met the zyxwvu."}});
        Text().SetSelection(SVRangeSpec(Text().GetTextSize(), Text().GetTextSize()), false);
        Tick();
        ASSERT_EQ(spelltest::Marks(Text(), 0, 22), "~~~~~~.........~~~~~~.");
        MenuAt(2);
        // Counting starts after the build and the first tick, so the expected single notification
        // is the command's own.
        spelltest::NameCounter modified(SVSpellingCommand::kDocModified);
        EXPECT_TRUE(Command(c.command).Execute());
        EXPECT_EQ(modified.count, 1);
        Text().SetSelection(SVRangeSpec(Text().GetTextSize(), Text().GetTextSize()), false);
        // The marks are compared only after another tick, which gives the checker its turn to
        // update them.
        Tick();
        EXPECT_EQ(spelltest::Marks(Text(), 0, 22), c.marks);
    }
}

TEST_F(SVSpellingCommandTest, LearnTeachesTheEngineAndTellsTheDictionaryListeners) {
    ScriptedSpellEngine& engine = UseScripted();
    engine.kinds["Zyx"] = kSpellMisspelled;
    Build({{"A", "Zyx went."}});
    MenuAt(1);
    spelltest::NameCounter added("Addition to User Dictionary");
    EXPECT_TRUE(Command(SVSpellCheckedTextPane::kLearnCommand).Execute());
    EXPECT_EQ(added.count, 1);
    // The scripted engine keeps the learned word among its ignored words, here under key 0.
    EXPECT_EQ(engine.ignored[0].count("Zyx"), 1U);
}

// A document secured against edits keeps its text: every command that would change it refuses
// and is shown disabled; ignoring still works.
TEST_F(SVSpellingCommandTest, ASecuredTextRefusesEveryCommandThatChangesIt) {
    struct Case {
        const char* word;
        SVSpellProblemKind kind;
        int command;
        // True when the command must stay enabled and execute on a read-only text.
        bool runs;
    };
    const std::vector<Case> cases = {{"Teh", kSpellMisspelled, 1250, false},
                                     {"the", kSpellCapitalization, SVSpellCheckedTextPane::kCapitalizeCommand, false},
                                     {"the", kSpellRepeatedWord, SVSpellCheckedTextPane::kDeleteRepeatedWordCommand, false},
                                     {"Teh", kSpellMisspelled, SVSpellCheckedTextPane::kIgnoreCommand, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ScriptedSpellEngine& engine = UseScripted();
        engine.kinds[c.word] = c.kind;
        engine.guesses["Teh"] = {"The"};
        // The word stands twice after "Stop. ", at 6 and again at 10, so the delete command has a
        // real repetition to work on. Position 11 falls into the second one.
        Build({{"A", "Stop. " + std::string(c.word) + " " + c.word + " end."}});
        MenuAt(11);
        ASSERT_EQ(pane->GetMenuWordRange().start, 10);
        const std::string before = built->Dump();
        // Set after the menu was opened, so a command has to look at the text's state when it is
        // made or run and cannot rely on the menu.
        Text().SetReadOnly(true);
        const SVCommand command = Command(c.command);
        EXPECT_EQ(IsEnabled(command), c.runs);
        EXPECT_EQ(command.Execute(), c.runs);
        EXPECT_EQ(built->Dump(), before);
        EXPECT_FALSE(undo.CanUndo());
        Text().SetReadOnly(false);
        // Enabled again once the flag is lifted, which shows that the refusal came from the flag
        // and not from a missing word or guess.
        EXPECT_TRUE(IsEnabled(Command(c.command)));
    }
}

// The menu's word range may no longer fit a text edited since: nothing changes.
TEST_F(SVSpellingCommandTest, ARangeLeftBehindByAnEditChangesNothing) {
    ScriptedSpellEngine& engine = UseScripted();
    engine.kinds["Teh"] = kSpellMisspelled;
    engine.guesses["Teh"] = {"The"};
    Build({{"A", "Go on now. Teh"}});
    MenuAt(12);
    // The menu took the word at 11 to 14. Removing the first eleven positions leaves a text of
    // three, so that range now lies wholly past its end.
    Text().DeleteText(SVRangeSpec(0, 11), 0);
    for (const int id : {1250, SVSpellCheckedTextPane::kCapitalizeCommand, SVSpellCheckedTextPane::kDeleteRepeatedWordCommand})
        EXPECT_FALSE(Command(id).Execute()) << id;
    EXPECT_EQ(built->Dump(), "A|Teh");
}

// The script pane's factory makes the spelling commands, the secure one disables those that
// change the text, and every text pane's factory has them once they are added to the shared table.
TEST_F(SVSpellingCommandTest, TheFactoriesMakeTheSpellingCommands) {
    UseScripted();
    Build({{"A", "Teh"}});
    SVScriptPaneCommandFactory script;
    SVSecureScriptPaneCommandFactory secure;
    // Adds the commands to the table the text panes share, before the plain factory is asked for
    // any of them.
    SVSpellingCommand::AddToTextPanes();
    SVTextPaneCommandFactory plain;
    std::vector<int> ids;
    // Runs up to 1259: the factories make a command for that number too, although the menu has no
    // such place.
    for (int id = 1250; id <= 1259; ++id)
        ids.push_back(id);
    for (int id = 10000; id <= 10004; ++id)
        ids.push_back(id);
    for (const int id : ids) {
        SCOPED_TRACE(id);
        const SVCommand made = script.Create(id, *pane);
        EXPECT_NE(dynamic_cast<SVSpellingCommand*>(made.GetImp().get()), nullptr);
        EXPECT_NE(dynamic_cast<SVSpellingCommand*>(plain.Create(id, *pane).GetImp().get()), nullptr);
        // The suggestions, 10002 and 10004 change the text, so the secure factory must give a
        // disabled command for them, but not for 10000, 10001 or 10003.
        const bool changesText = id < 10000 || id == 10002 || id == 10004;
        const SVCommand secured = secure.Create(id, *pane);
        EXPECT_EQ(dynamic_cast<SVDisabledCommand*>(secured.GetImp().get()) != nullptr, changesText);
        // Numbers from 10000 up fail this cast and are skipped. A suggestion's index counts from
        // zero, so 1250 gives 0 and 1259 gives 9.
        if (const auto* suggestion = dynamic_cast<SVSpellingSuggestionCommand*>(made.GetImp().get())) {
            EXPECT_EQ(suggestion->GetIndex(), id - 1250);
        }
    }
    // The numbers just after the last command and just before the first give an empty command.
    EXPECT_TRUE(SVSpellingCommand::Make(10005, *pane).IsEmpty());
    EXPECT_TRUE(SVSpellingCommand::Make(1249, *pane).IsEmpty());
}
