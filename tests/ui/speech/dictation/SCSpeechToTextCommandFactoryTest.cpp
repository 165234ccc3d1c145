// Spoken phrases through the dictation command factory on a built script: the command each
// phrase makes, with its fields, and the script after the command ran.
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textcommands/TextCommandTestSupport.h"

#include "core/services/commands/SVCommand.h"
#include "core/streams/objects/SVNameObject.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/speech/SVDictationTarget.h"
#include "ui/speech/dictation/SCSpeechToTextCharacterDialogueCommand.h"
#include "ui/speech/dictation/SCSpeechToTextCommandFactory.h"
#include "ui/speech/dictation/SCSpeechToTextDialogueCommand.h"
#include "ui/speech/dictation/SCSpeechToTextEnterCommand.h"
#include "ui/speech/dictation/SCSpeechToTextIntentCommand.h"
#include "ui/speech/dictation/SCSpeechToTextNewCharacterCommand.h"
#include "ui/speech/dictation/SCSpeechToTextNewElementCommand.h"
#include "ui/speech/dictation/SCSpeechToTextNullCommand.h"
#include "ui/speech/dictation/SCSpeechToTextSceneCommand.h"
#include "ui/speech/dictation/SCSpeechToTextTabCommand.h"
#include "ui/speech/dictation/SCSpeechToTextTransitionCommand.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The view's keys: each one pressed is kept; Enter types a paragraph break, as the view's Enter
// does in an Action paragraph.
class RecordingTarget : public SVDictationTarget {
public:
    // The target keeps a reference to the text, so the script must outlive it; each test declares
    // the target after its ScriptBuilder.
    explicit RecordingTarget(SVSPText& text) : mText(text) {}
    void InsertNewline() override
    {
        // Presses add up in one string, so an Enter pressed twice would read "[Enter][Enter]" and
        // fail a case that expects one.
        keys += "[Enter]";
        // The break goes through the script text itself, so the dump after an Enter command shows
        // both the phrase gone and the new paragraph.
        mText.TypeText("\r", false);
    }
    // A Tab is recorded but types nothing: "He waits. TAB KEY" ends as "He waits.", where the only
    // change to the script is the removal of the spoken words.
    void InsertTab() override { keys += "[Tab]"; }

    std::string keys;

private:
    SVSPText& mText;
};

// The kind of a command and its fields, in one line.
std::string Describe(const SCSpeechToTextCommand& command)
{
    // The first cast that fits names the command. A class derived from another one in this chain
    // would have to be tested before its base, or it would be described as the base.
    if (dynamic_cast<const SCSpeechToTextNullCommand*>(&command))
        return "Null";
    if (dynamic_cast<const SCSpeechToTextEnterCommand*>(&command))
        return "Enter";
    if (dynamic_cast<const SCSpeechToTextTabCommand*>(&command))
        return "Tab";
    // The intro comes without its dot: "interior kitchen night" reads "Scene INT|KITCHEN|NIGHT",
    // and the ". " in the finished heading is the separator from the script's lists.
    if (const auto* scene = dynamic_cast<const SCSpeechToTextSceneCommand*>(&command))
        return "Scene " + scene->GetIntro() + "|" + scene->GetLocation() + "|" + scene->GetTimeOfDay();
    // Both parts are dereferenced unchecked, so a cue has a dialogue part even when nothing was
    // spoken after "says": "Bob says" reads "Cue Bob|", with nothing after the bar.
    if (const auto* cue = dynamic_cast<const SCSpeechToTextCharacterDialogueCommand*>(&command))
        return "Cue " + cue->GetCharacter()->GetCharacterName() + "|" + cue->GetDialogue()->GetDialogueText();
    if (const auto* element = dynamic_cast<const SCSpeechToTextNewElementCommand*>(&command))
        return "Element " + element->GetElementName();
    if (const auto* transition = dynamic_cast<const SCSpeechToTextTransitionCommand*>(&command))
        return "Transition " + transition->GetTransitionName();
    // No case expects this text, so a command of a kind not listed above fails its comparison
    // instead of passing unnoticed.
    return "?";
}

// The texts a scene heading puts after its intro and before its time of day. An empty string is a
// real value here: with both empty, EXT, PARK and DAY run together as "EXTPARKDAY ".
struct Separators {
    std::string sceneIntro;
    std::string timeOfDay;
};

// The cases fill this by position, so a new field belongs at the end with a default; otherwise the
// values of the existing rows shift to the wrong fields.
struct Case {
    std::string label;
    // A bar inside a row's text marks the caret and is not part of the text. In a dump the bar
    // stands between the element's code and the paragraph's text, so "A|" is an empty Action
    // paragraph.
    std::vector<ScriptRow> rows; // the phrase stands before the caret, as the view leaves it
    std::string phrase;
    // The line Describe gives. "Null" also tells the loop that Execute must return false.
    std::string command;
    std::string after;          // the script after Execute, unchanged when empty
    std::string keys = {};      // the keys the command pressed on the view
    // Left out, the script keeps the separators its lists start with, which give "INT. KITCHEN -
    // NIGHT ".
    std::optional<Separators> separators = std::nullopt;
};

class SCSpeechToTextCommandFactoryTest : public GalleyEngineFixture {
protected:
    // The script's lists: times of day, transitions and one character.
    static void FillLists(SVSPText& text)
    {
        // Taken by reference, since the names must land in the script's own lists. These belong to
        // one script text, so each newly built script has to be filled before a phrase that
        // depends on them is tried.
        SVCuewiseLists& lists = text.GetCuewiseLists();
        // "LATER DAY" ends in "DAY", so "exterior park later day" fits both names. The longer one
        // must win, or the location would come out as PARK LATER.
        lists.Names(SVCuewiseListIndex::kTimesOfDay) = {SVNameObject("DAY"), SVNameObject("NIGHT"),
                                                       SVNameObject("LATER DAY"), SVNameObject("CONTINUOUS")};
        // The punctuation tests the matching: "iris out" must find the name with dots at both
        // ends, while the dot inside "CUT.TO:" must not act as a wildcard that lets "cutxto"
        // through.
        lists.Names(SVCuewiseListIndex::kTransitions) = {SVNameObject("CUT TO:"), SVNameObject("CUT.TO:"),
                                                        SVNameObject("...IRIS OUT..."), SVNameObject("(FADE IN)")};
        // ANNA is the one known character. "Bob says" makes a cue without being listed, but when
        // "says" comes first, as in "says hello Anna", a listed name among the later words is
        // needed.
        lists.Characters() = {SVCharacter("ANNA")};
    }

    const SCSpeechToTextCommandFactory factory;
};

// The phrase reaches the factory as an argument and also stands in the row before the caret, where
// the command removes it. The two can differ on purpose: "return" still presses Enter when the row
// holds only "He waits.".
TEST_F(SCSpeechToTextCommandFactoryTest, EachPhraseMakesItsCommandAndTheCommandFormatsTheScript)
{
    // Where the caret stands decides the result. At a paragraph's end "cut to" adds the transition
    // and an empty scene heading; inside one, the text after the caret becomes an Action paragraph
    // again, with its leading space kept. An element name spoken inside a paragraph only has its
    // words removed.
    const std::vector<Case> cases = {
        // The keys.
        {"return", {{"A", "He waits. return|"}}, "return", "Enter", "A|He waits. / A|", "[Enter]"},
        {"Enter key", {{"A", "He waits. Enter key|"}}, "Enter key", "Enter", "A|He waits. / A|", "[Enter]"},
        {"TAB KEY", {{"A", "He waits. TAB KEY|"}}, "TAB KEY", "Tab", "A|He waits.", "[Tab]"},
        {"tabs", {{"A", "He waits. tabs|"}}, "tabs", "Null", ""},
        {"tab tab", {{"A", "He waits. tab tab|"}}, "tab tab", "Null", ""},
        {"a phrase at the text's start", {{"A", "return|"}}, "return", "Enter", "A| / A|", "[Enter]"},
        {"a phrase right after the text", {{"A", "He waits.return|"}}, "return", "Enter", "A|He waits. / A|",
         "[Enter]"},
        {"words that never reached the text", {{"A", "He waits.|"}}, "return", "Enter", "A|He waits. / A|", "[Enter]"},
        // Scene headings.
        {"interior kitchen night", {{"A", "She waits. interior kitchen night|"}}, "interior kitchen night",
         "Scene INT|KITCHEN|NIGHT", "A|She waits. / SH|INT. KITCHEN - NIGHT "},
        {"into an empty paragraph", {{"A", "She waits."}, {"A", "Interior Kitchen Day|"}}, "Interior Kitchen Day",
         "Scene INT|KITCHEN|DAY", "A|She waits. / SH|INT. KITCHEN - DAY "},
        {"the longest time of day", {{"A", "Go. exterior park later day|"}}, "exterior park later day",
         "Scene EXT|PARK|LATER DAY", "A|Go. / SH|EXT. PARK - LATER DAY "},
        {"other separators", {{"A", "Go. exterior old mill continuous|"}}, "exterior old mill continuous",
         "Scene EXT|OLD MILL|CONTINUOUS", "A|Go. / SH|EXT OLD MILL / CONTINUOUS ", "", Separators{" ", " / "}},
        {"no separators", {{"A", "Go. exterior park day|"}}, "exterior park day", "Scene EXT|PARK|DAY",
         "A|Go. / SH|EXTPARKDAY ", "", Separators{"", ""}},
        {"a time of day inside a word", {{"A", "Go. exterior kitchen today|"}}, "exterior kitchen today", "Null", ""},
        {"no location", {{"A", "Go. interior day|"}}, "interior day", "Null", ""},
        {"no time of day", {{"A", "Go. interior kitchen|"}}, "interior kitchen", "Null", ""},
        // Cues and their speech.
        {"Anna says hello there", {{"A", "She turns. Anna says hello there|"}}, "Anna says hello there",
         "Cue Anna|Hello there", "A|She turns. / C|Anna / D|Hello there"},
        {"a cue with its extension", {{"A", "She turns. Anna (V.O.) says I'm here|"}}, "Anna (V.O.) says I'm here",
         "Cue Anna (V.O.)|I'm here", "A|She turns. / C|Anna (V.O.) / D|I'm here"},
        {"a cue without speech", {{"A", "He sits. Bob says|"}}, "Bob says", "Cue Bob|", "A|He sits. / C|Bob / D|"},
        {"an accented name and speech", {{"A", "Hi. Zoë says ça va|"}}, "Zoë says ça va", "Cue Zoë|Ça va",
         "A|Hi. / C|Zoë / D|Ça va"},
        {"says with a known name after it", {{"A", "Wait. says hello Anna|"}}, "says hello Anna",
         "Cue Anna|Hello Anna", "A|Wait. / C|Anna / D|Hello Anna"},
        {"says with no known name", {{"A", "Wait. says hello|"}}, "says hello", "Null", ""},
        {"says inside a word", {{"A", "Note: essays are due|"}}, "essays are due", "Null", ""},
        {"Says capitalised", {{"A", "Wait. Bob Says hi|"}}, "Bob Says hi", "Null", ""},
        // Elements.
        {"an element's name", {{"A", "He waits. Action|"}}, "Action", "Element Action", "A|He waits. / A|"},
        {"a name in lower case", {{"A", "He waits. action|"}}, "action", "Null", ""},
        {"seen heading", {{"A", "He waits. seen heading|"}}, "seen heading", "Element Scene Heading",
         "A|He waits. / SH|"},
        {"Dialog", {{"C", "ANNA"}, {"P", "quietly Dialog|"}}, "Dialog", "Element Dialogue", "C|ANNA / P|quietly / D|"},
        {"in the fact", {{"A", "He waits. in the fact|"}}, "in the fact", "Element End of Act", "A|He waits. / EA|"},
        {"an element inside a paragraph", {{"A", "He waits Action| and then goes."}}, "Action", "Element Invalid",
         "A|He waits and then goes."},
        // Transitions.
        {"cut to", {{"A", "He leaves. cut to|"}}, "cut to", "Transition CUT TO:", "A|He leaves. / T|CUT TO: / SH|"},
        {"a transition inside a paragraph", {{"A", "He leaves cut to| the room."}}, "cut to", "Transition CUT TO:",
         "A|He leaves / T|CUT TO: / A| the room."},
        {"a name's punctuation at both ends", {{"A", "Dark. iris out|"}}, "iris out", "Transition ...IRIS OUT...",
         "A|Dark. / T|...IRIS OUT... / SH|"},
        {"a name's dot is no pattern", {{"A", "Dark. cut to to|"}}, "cutxto", "Null", ""},
        {"a name in parentheses", {{"A", "Dark. fade in|"}}, "fade in", "Transition (FADE IN)",
         "A|Dark. / T|(FADE IN) / SH|"},
        // Nothing.
        {"a phrase naming no command", {{"A", "She waits. the door opens|"}}, "the door opens", "Null", ""},
        {"an empty phrase", {{"A", "She waits.|"}}, "", "Null", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptBuilder script(c.rows);
        FillLists(script.Text());
        // The separators are set before the command is made and run, so that the heading it writes
        // uses them.
        if (c.separators) {
            script.Text().GetCuewiseLists().SetSceneIntroSeparator(c.separators->sceneIntro);
            script.Text().GetCuewiseLists().SetTimeOfDaySeparator(c.separators->timeOfDay);
        }
        RecordingTarget target(script.Text());
        // Taken before the factory is called, so a change made while merely creating the command
        // would also show up in a case that expects none.
        const std::string before = script.Dump();
        const std::unique_ptr<SCSpeechToTextCommand> command = factory.CreateCommand(c.phrase, &script.Script(), &target);
        // A phrase that names nothing still gives an object, the null command. The test stops here
        // on a null pointer because the next line dereferences it.
        ASSERT_NE(command, nullptr);
        // Described before it runs, so a misread phrase is reported apart from a wrong edit of the
        // script.
        EXPECT_EQ(Describe(*command), c.command);
        const bool taken = command->Execute();
        // Success means that the phrase was taken, not that something was formatted: "Element
        // Invalid" returns true although it only removes its words.
        EXPECT_EQ(taken, c.command != "Null");
        EXPECT_EQ(script.Dump(), c.after.empty() ? before : c.after);
        EXPECT_EQ(target.keys, c.keys);
    }
}

TEST_F(SCSpeechToTextCommandFactoryTest, WithoutAScriptEveryPhraseIsTheNullCommand)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "He waits. return|"}});
    RecordingTarget target(script.Text());
    for (const std::string phrase : {"return", "interior kitchen night", "Anna says hi"}) {
        // Even "return", which needs just the target to press Enter, becomes the null command when
        // the script is null.
        const std::unique_ptr<SCSpeechToTextCommand> command = factory.CreateCommand(phrase, nullptr, &target);
        EXPECT_EQ(Describe(*command), "Null") << phrase;
        EXPECT_FALSE(command->Execute());
    }
    // The spoken word is still in the text: the null command does not remove the phrase it was
    // made from.
    EXPECT_EQ(script.Dump(), "A|He waits. return");
}

// Without an element of the class a command needs, its words still go and its text is typed in
// the paragraph's own element.
TEST_F(SCSpeechToTextCommandFactoryTest, AMissingElementLeavesTheParagraphsElement)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "He leaves. cut to|"}});
    FillLists(script.Text());
    SVElementList& elements = script.Script().GetElementList();
    // Removed before the command is made. FindElement's result is dereferenced, so the builder's
    // element list must contain a Transition to begin with.
    elements.RemoveAt(elements.IndexOf(*elements.FindElement(SVElement::kTransition)));
    RecordingTarget target(script.Text());
    const std::unique_ptr<SCSpeechToTextCommand> command = factory.CreateCommand("cut to", &script.Script(), &target);
    // The phrase is matched against the transition names in the lists, so the missing element does
    // not stop the command from being made; it shows only when the command runs.
    EXPECT_EQ(Describe(*command), "Transition CUT TO:");
    EXPECT_TRUE(command->Execute());
    // With the element present the result would be "A|He leaves. / T|CUT TO: / SH|". Without it
    // the name stays in an Action paragraph and no scene heading follows.
    EXPECT_EQ(script.Dump(), "A|He leaves. / A|CUT TO:");
}

// Every edit of a command is the script text's own, with its undo: undoing them all gives the
// script as it was before the phrase ran.
TEST_F(SCSpeechToTextCommandFactoryTest, UndoingACommandsEditsRestoresTheScript)
{
    // Declared outside the loop, so the manager outlives every script that uses it. Each case
    // undoes all its edits, which leaves nothing to undo for the next one.
    textcommandtest::UndoOwner owner;
    SVUndoMgr& undo = owner.manager;
    struct UndoCase {
        std::string text;
        std::string phrase;
    };
    for (const UndoCase& c : std::vector<UndoCase>{
             {"She waits. interior kitchen night|", "interior kitchen night"},
             {"She turns. Anna says hello there|", "Anna says hello there"},
             {"He leaves cut to| the room.", "cut to"},
             {"He waits. seen heading|", "seen heading"},
         }) {
        SCOPED_TRACE(c.phrase);
        ScriptBuilder script({{"A", c.text}}, &owner);
        // Attached before the command runs; edits made earlier would not be in this manager and
        // could not be undone below.
        script.Text().SetOwnerUndoMgr(&undo);
        FillLists(script.Text());
        RecordingTarget target(script.Text());
        const std::string before = script.Dump();
        // The command is a temporary that is gone at the end of this statement, so the undo steps
        // below must work without it.
        ASSERT_TRUE(factory.CreateCommand(c.phrase, &script.Script(), &target)->Execute());
        // Without this check, a command that changed nothing would pass the comparison after the
        // undo.
        EXPECT_NE(script.Dump(), before);
        // One phrase may leave several undo steps, so the loop runs until none is left.
        while (undo.CanUndo())
            undo.Undo();
        EXPECT_EQ(script.Dump(), before);
        // Detached while the script still exists, because the manager stays in use for the next
        // case.
        script.Text().SetOwnerUndoMgr(nullptr);
    }
}

// The command the text view runs: a taken phrase runs as the factory's command, the null command
// is none.
TEST_F(SCSpeechToTextCommandFactoryTest, TheViewGetsNoCommandForAPhraseThatNamesNone)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "She waits. interior kitchen night|"}});
    FillLists(script.Text());
    RecordingTarget target(script.Text());
    SCSpeechToTextCommandFactory vocabulary;
    // Here the answer is a null pointer, where CreateCommand would give a null command object, so
    // the caller can tell from the pointer that the words are plain dictation.
    EXPECT_EQ(vocabulary.MakeCommand("the door opens", script.Script(), target), nullptr);
    const std::unique_ptr<SVCommandImp> scene = vocabulary.MakeCommand("interior kitchen night", script.Script(), target);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->Execute());
    EXPECT_EQ(script.Dump(), "A|She waits. / SH|INT. KITCHEN - NIGHT ");
}

// The spoken parts are upper-cased alike under every locale: a Turkish one makes no dotted
// capital of the "i" in "kitchen", and "interior" still reads as the intro.
TEST_F(SCSpeechToTextCommandFactoryTest, TheUserLocaleChangesNoSpokenWord)
{
    // ICU's default locale holds for the whole process, so it is kept here and put back below;
    // otherwise later tests would run under the Turkish one.
    const icu::Locale previous = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Go. interior kitchen night|"}});
    FillLists(script.Text());
    RecordingTarget target(script.Text());
    const std::unique_ptr<SCSpeechToTextCommand> command =
        factory.CreateCommand("interior kitchen night", &script.Script(), &target);
    EXPECT_EQ(Describe(*command), "Scene INT|KITCHEN|NIGHT");
    // Run while the Turkish locale is still set, so that any case change made during the edit is
    // covered too.
    command->Execute();
    // Restored before the last check, and no ASSERT stands between the two changes, so a failed
    // expectation cannot leave the test early with the locale changed.
    icu::Locale::setDefault(previous, status);
    EXPECT_EQ(script.Dump(), "A|Go. / SH|INT. KITCHEN - NIGHT ");
}

// A command of a list that answers as it is told and keeps the order it ran in.
class ListedCommand : public SCSpeechToTextCommand {
public:
    // The base gets an empty phrase and no script or target, which is enough because Execute below
    // uses none of them.
    ListedCommand(std::string name, bool answer, std::string& ran)
        : SCSpeechToTextCommand(std::string(), nullptr, nullptr), mName(std::move(name)), mAnswer(answer), mRan(ran)
    {
    }
    bool Execute() override
    {
        // The name is added before the answer is given, so a command that fails still appears in
        // the record.
        mRan += mName;
        return mAnswer;
    }

private:
    std::string mName;
    bool mAnswer;
    // Shared by all commands of one list, which is how their order shows; the string must outlive
    // them.
    std::string& mRan;
};

TEST(SCSpeechToTextIntentCommandTest, RunsItsCommandsInOrderUntilTheFirstFailure)
{
    struct IntentCase {
        // One command is made for each answer, named by its position from 1. For true, false, true
        // the record is "12": the second ran and failed, the third never started. An empty list
        // counts as success.
        std::vector<bool> answers;
        bool result;
        std::string ran;
    };
    for (const IntentCase& c : std::vector<IntentCase>{
             {{true, true, true}, true, "123"},
             {{true, false, true}, false, "12"},
             {{}, true, ""},
         }) {
        // Declared before the commands that refer to it, and fresh for each case, so that no names
        // carry over.
        std::string ran;
        SCSpeechToTextIntentCommand::Commands commands;
        for (std::size_t index = 0; index < c.answers.size(); ++index)
            commands.push_back(std::make_shared<ListedCommand>(std::to_string(index + 1), c.answers[index], ran));
        // The list is moved in and must not be used afterwards. Null script and target will do,
        // since the listed commands ignore both.
        SCSpeechToTextIntentCommand intent("new scene", nullptr, nullptr, std::move(commands));
        EXPECT_EQ(intent.Execute(), c.result) << c.ran;
        EXPECT_EQ(ran, c.ran);
    }
}

} // namespace
