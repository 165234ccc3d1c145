#include "model/processors/SVAutoContinuedsProcessor.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedTypingState.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace range = sv::textinterface::range;

// "+" for a continued cue, "-" for one that is not, in text order; a dual dialogue adds "[LR]"
// with its columns' flags.
std::string CueFlags(ScriptBuilder& built)
{
    SVScript& script = built.Script();
    SVSPText& text = built.Text();
    std::string flags;
    for (int at = 0; at < text.GetTextSize();) {
        const SVSPParagraph paragraph(script, at);
        if (paragraph.GetClassType() == SVElement::kCharacter) {
            const SVSPParagraphRun* run = paragraph.GetParagraphRun();
            flags += run && run->IsContinued() ? '+' : '-';
        } else if (const auto dual = SVEmbeddedDualDialogue::At(text, at)) {
            flags += std::string("[") + (dual->IsLeftContinued() ? '+' : '-') + (dual->IsRightContinued() ? '+' : '-') +
                     "]";
        }
        const int next = paragraph.GetRange().end;
        if (next <= at)
            break;
        at = next;
    }
    return flags;
}

void FinishOpening(SVScript& script)
{
    SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &script);
}

SVAutoContinuedsProcessor& Processor(SVScript& script)
{
    auto* processor = dynamic_cast<SVAutoContinuedsProcessor*>(script.GetAutoContinuedsProcessor());
    EXPECT_NE(processor, nullptr);
    return *processor;
}

void SetAutomatic(SVScript& script, bool on, const std::string& text = "(CONT'D)")
{
    SVMoreContinued settings = *script.GetMoreContinued();
    settings.SetAutomaticCharacterContinueds(on);
    settings.SetDialogueTopText(text);
    script.SetMoreContinued(settings);
}

// Counts the notifications of one name from one sender.
class NameCounter : public SVObserver {
public:
    NameCounter(const std::string& name, SVSubject* sender)
    {
        SVNotificationCenter::GetInstance().AddObserver(this, name, sender);
    }
    ~NameCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    NameCounter(const NameCounter&) = delete;
    NameCounter& operator=(const NameCounter&) = delete;
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

class AutoContinueds : public GalleyEngineFixture {};

} // namespace

// Within a scene a cue continues the nearest cue before it (or either cue of the nearest dual
// dialogue) when both name the same character, ignoring case and extensions other than V.O.
TEST_F(AutoContinueds, ContinuedCuesFollowTheSameSpeakerWithinAScene)
{
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"after action", {{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"A", "He waits."}, {"C", "JOHN"}, {"D", "Well?"}}, "-+"},
        {"after dialogue and parenthetical", {{"SH", "INT. A"}, {"C", "JOHN"}, {"P", "(low)"}, {"D", "Hi."}, {"C", "JOHN"}}, "-+"},
        {"another speaker between", {{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"C", "JOHN"}}, "---"},
        {"a new scene", {{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"SH", "INT. B"}, {"C", "JOHN"}}, "--"},
        {"voice-over breaks the run", {{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "JOHN (v.o.) "}, {"D", "Hm."}, {"C", "JOHN"}}, "---"},
        {"case and other extensions", {{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "john"}, {"D", "Hm."}, {"C", "JOHN (O.S.)"}}, "-++"},
        {"text before the first scene", {{"C", "JOHN"}, {"D", "Hi."}, {"C", "JOHN"}}, "--"},
    };
    for (const Case& c : cases) {
        ScriptBuilder built(c.rows);
        FinishOpening(built.Script());
        EXPECT_EQ(CueFlags(built), c.expected) << c.name;
    }
}

TEST_F(AutoContinueds, DualDialogueCuesContinueAndAreContinued)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"G", ""}, {"C", "MARY"}, {"D", "Yes?"}, {"C", "JOHN"}});
    dualtest::Embed(built, 3, {{"C", "JOHN"}, {"D", "So."}}, {{"C", "MARY"}, {"D", "So?"}});
    NameCounter invalidations(SVAutoContinuedsProcessor::kInvalidateDisplay, &built.Text());
    FinishOpening(built.Script());
    // JOHN's column continues his cue, MARY's cue after the object continues hers, and the last
    // JOHN cue follows MARY, not the dual dialogue.
    EXPECT_EQ(CueFlags(built), "-[+-]+-");
    EXPECT_GE(invalidations.count, 1);
}

TEST_F(AutoContinueds, ACueHoldingTheCaretKeepsItsFlagUntilTheCaretLeaves)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "JO|HN"}});
    FinishOpening(built.Script());
    EXPECT_EQ(CueFlags(built), "--");
    built.Text().SetSelection(SVRangeSpec(0, 0), false);
    Processor(built.Script()).ProcessWholeScript();
    EXPECT_EQ(CueFlags(built), "-+");
}

// Opening takes the typed marker out (straight or typographic quote), the cue is flagged so the
// marker is drawn again, and the selection stays on the same characters; with automatic CONT'D
// off the typed text stays.
TEST_F(AutoContinueds, TypedMarkersComeOutOnOpeningAndAreDrawnAgain)
{
    struct Case {
        const char* cue;
        bool automatic;
        const char* expected;
        const char* flags;
    };
    const std::vector<Case> cases = {
        {"JOHN (CONT'D)", true, "SH|INT. A / C|JOHN / D|Hi. / C|JOHN / D|Ye|s.", "-+"},
        {"JOHN (CONT\u2019D)", true, "SH|INT. A / C|JOHN / D|Hi. / C|JOHN / D|Ye|s.", "-+"},
        {"JOHN (CONT'D)", false, "SH|INT. A / C|JOHN / D|Hi. / C|JOHN (CONT'D) / D|Ye|s.", "--"},
        {"JOHN (cont'd)", true, "SH|INT. A / C|JOHN / D|Hi. / C|JOHN (cont'd) / D|Ye|s.", "-+"},
    };
    for (const Case& c : cases) {
        ScriptBuilder built({{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", c.cue}, {"D", "Ye|s."}});
        SetAutomatic(built.Script(), c.automatic);
        NameCounter changed(SVAutoContinuedsProcessor::kContinuedChanged, &built.Text());
        FinishOpening(built.Script());
        EXPECT_EQ(built.Dump(true), c.expected) << c.cue;
        EXPECT_EQ(CueFlags(built), c.flags) << c.cue;
        EXPECT_EQ(changed.count > 0, c.automatic) << c.cue;
    }
}

TEST_F(AutoContinueds, AMarkerTypedInADualDialogueColumnIsRemovedFromTheRecord)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"C", "MARY"}, {"D", "Hi."}, {"G", ""}});
    const int at = dualtest::Embed(built, 3, {{"C", "JOHN"}, {"D", "So."}}, {{"C", "MARY (CONT'D)"}, {"D", "So?"}});
    SetAutomatic(built.Script(), true);
    FinishOpening(built.Script());
    const auto dual = SVEmbeddedDualDialogue::At(built.Text(), at);
    ASSERT_TRUE(dual);
    ASSERT_NE(dual->GetRightText(), nullptr);
    EXPECT_EQ(dualtest::DumpColumn(built, *dual->GetRightText()), "C|MARY / D|So?");
    EXPECT_EQ(dualtest::DumpColumn(built, *dual->GetLeftText()), "C|JOHN / D|So.");
    EXPECT_TRUE(dual->IsRightContinued());
}

// Switching automatic CONT'D off clears every flag; switched on again, the next step sets the
// flags of the visible scenes. A changed CONT'D text clears them too.
TEST_F(AutoContinueds, TheSwitchAndTheTextOfTheSettingsClearAndRestoreTheFlags)
{
    ScopedManualPeriodicActionFactory timers;
    SVScopedTypingState typing; // a key typed by an earlier test would hold the timers back
    ScriptBuilder built({{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "JOHN"}, {"SH", "INT. B"}, {"C", "ANN"}, {"A", "x"}, {"C", "ANN"}});
    SVScript& script = built.Script();
    FinishOpening(script);
    ASSERT_EQ(CueFlags(built), "-+-+");
    SVAutoContinuedsProcessor& processor = Processor(script);
    ManualPeriodicActionInvoker* invoker = timers->FindInvoker(&processor);
    ASSERT_NE(invoker, nullptr);
    EXPECT_EQ(invoker->GetInterval(), SVAutoContinuedsProcessor::kPeriodMilliseconds);

    SetAutomatic(script, false);
    EXPECT_EQ(CueFlags(built), "----");
    ASSERT_TRUE(timers->FireInvoker(*invoker));
    EXPECT_EQ(CueFlags(built), "----");
    EXPECT_FALSE(processor.IsSwitchOn());

    SetAutomatic(script, true);
    const SVGenericRange<int> visible = built.Text().GetRange(range::VISIBLE);
    ASSERT_TRUE(timers->FireInvoker(*invoker));
    EXPECT_TRUE(processor.IsSwitchOn());
    // Only the scenes that meet the visible text are marked by a step.
    if (visible.start >= 0 && visible.end >= built.Text().GetTextSize()) {
        EXPECT_EQ(CueFlags(built), "-+-+");
    }

    SetAutomatic(script, true, "(MORE TALK)");
    EXPECT_EQ(CueFlags(built), "----");
    processor.ProcessWholeScript();
    EXPECT_EQ(CueFlags(built), "-+-+");
}

// An edit clears the flags of the paragraphs it touched, from the edited paragraph on; the
// paragraph before keeps its flag until a step looks again.
TEST_F(AutoContinueds, AnEditClearsTheFlagsOfTheParagraphsItTouches)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "JOHN"}, {"D", "Ho."}, {"C", "JOHN"}});
    FinishOpening(built.Script());
    ASSERT_EQ(CueFlags(built), "-++");
    built.Text().SetSelection(SVRangeSpec(0, 0), false);
    const int second = built.ParagraphStart(3);
    Processor(built.Script()).AddDirtyRange({second, second + 2, false}, true);
    EXPECT_EQ(CueFlags(built), "--+");
    Processor(built.Script()).ProcessWholeScript();
    EXPECT_EQ(CueFlags(built), "-++");
}

// Without a CONT'D text there is no marker to take out: the blanks of cue extensions stay.
TEST_F(AutoContinueds, AnEmptyContinuedTextRemovesNothing)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"C", "MARY (O.S.)"}, {"D", "Hi."}, {"C", "MARY (CONT'D)"}});
    SetAutomatic(built.Script(), true, "");
    FinishOpening(built.Script());
    EXPECT_EQ(built.Dump(), "SH|INT. A / C|MARY (O.S.) / D|Hi. / C|MARY (CONT'D)");
}

// A script printed without ever being shown (no visible text for the periodic steps) has its cues
// marked by the printing's preparation.
TEST_F(AutoContinueds, PreparingToPrintMarksTheWholeScript)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "JOHN"}, {"SH", "INT. B"}, {"C", "ANN"}, {"A", "x"}, {"C", "ANN"}});
    EXPECT_EQ(CueFlags(built), "----");
    built.Script().PrepareForPrinting();
    EXPECT_EQ(CueFlags(built), "-+-+");
}
