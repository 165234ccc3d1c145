#include "model/cuewise/manager/CuewiseTyping.h"

#include "core/services/events/SVKey.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/alternates/SVSPParagraphRunAlts.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/cuewise/manager/SVCuewiseSession.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/elements/SVTextProcessor.h"
#include "model/elements/SVTextProcessorRegistry.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class SVCuewiseMgrImpTest : public CuewiseMgrFixture {};

} // namespace

// The writer types the start of a name in a new cue and accepts the match: the name arrives
// whole, spelt as the list has it, through the script pane's keys and the script text's typing.
TEST_F(SVCuewiseMgrImpTest, TypingTheStartOfANameAndAcceptingGivesTheWholeName)
{
    for (std::uint32_t accept : {SVKey::kRightArrow, SVKey::kTab}) {
        SetParagraph("C", "|");
        typing->Type("jos");
        EXPECT_EQ(Session().GetState(), SVCuewiseMgr::kMatching);
        EXPECT_EQ(Window().Rows(), "JOSÉ");
        EXPECT_TRUE(Window().IsVisible());
        EXPECT_EQ(Manager().GetCompletionText("JOS"), "É");
        typing->Key(accept);
        EXPECT_EQ(Shown(), "JOSÉ|");
        EXPECT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kIdle);
        EXPECT_FALSE(Window().IsVisible());
    }
}

namespace {

SVSPParagraphRun& RunAt(SVSPText& text, int position)
{
    return *SVScriptUtils::GetOrCreateParagraphRun(*text.GetScriptParagraphDataMgr(), SVPositionSpec(position)).first;
}

class RecordingObserver : public SVObserver {
public:
    void Observe(const std::string& name) { SVNotificationCenter::GetInstance().AddObserver(this, name); }
    void Notify(const SVNotification& notification) override { seen.push_back(notification.GetName()); }
    ~RecordingObserver() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    std::vector<std::string> seen;
};

} // namespace

// Accepting a name appends its rest to the cue instead of writing the cue again, so the cue's
// run (here a number it carries; the automatic CONT'D flag is cleared by any edit of the cue and
// set again by the CONT'D processor) and its start stay.
TEST_F(SVCuewiseMgrImpTest, AcceptingANameKeepsTheCuesRun)
{
    SetParagraph("C", "ma  |");
    RunAt(Text(), 0).SetNumber("7");
    typing->Key(SVKey::kDelete);
    typing->Key(SVKey::kDelete);
    ASSERT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kMatching);
    typing->Key(SVKey::kRightArrow);
    EXPECT_EQ(Shown(), "MARTHA|");
    SVSPParagraphRun* run = Text().GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetNumber(), "7");
}

// A "(" that Cuewise does not complete is typed where the caret is: with Character completion
// off, and inside a name; only a "(" that opens the extension list moves the caret.
TEST_F(SVCuewiseMgrImpTest, AnOpeningParenthesisOnlyMovesTheCaretWhenItOpensTheExtensions)
{
    SetParagraph("C", "MA|RY");
    Manager().characterOn = false;
    typing->Type("(");
    EXPECT_EQ(Shown(), "MA(|RY");
    Manager().characterOn = true;
    SetParagraph("C", "MARY (V.O.)|");
    typing->Type("(");
    EXPECT_EQ(Shown(), "MARY (V.O.)(|");
    EXPECT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kIdle);
    SetParagraph("C", "MARY|");
    typing->Type("(");
    EXPECT_EQ(Shown(), "MARY (|");
    EXPECT_EQ(Window().Rows(), "(V.O.),(O.S.)");
}

// The chooser's letters are single code points, unique, ASCII letters and digits first; a letter
// typed while the chooser shows applies its element at once.
TEST_F(SVCuewiseMgrImpTest, TheElementChooserPicksLettersByCodePointAndAppliesOne)
{
    SVElementList elements;
    for (const char* name : {"Action", "Ärger", "Éclair", "Character", "Ää", "Shot", "Sound"})
        elements.Append(SVElement(name));
    std::string letters;
    for (const SVCuewiseListItem& item : SVCuewiseMgrImp::MakeChooserItems(elements))
        letters += SVCuewiseWindow::RowText(item).substr(0, SVCuewiseWindow::RowText(item).find(']') + 1);
    EXPECT_EQ(letters, "[A][R][C][H][Ä][S][N]");

    SetParagraph("C", "|");
    typing->Key(SVKey::kEnter);
    ASSERT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kElementChooser);
    EXPECT_EQ(Window().GetSelectedItem().GetName(), "Character");
    EXPECT_NE(Window().Rows().find("[A] Action"), std::string::npos) << Window().Rows();
    RecordingObserver closed;
    closed.Observe("Cuewise Window Closed");
    typing->Type("a");
    EXPECT_EQ(built.Dump(true), "A||");
    EXPECT_EQ(closed.seen.size(), 1u);
    EXPECT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kIdle);
    EXPECT_FALSE(Window().IsVisible());
}

// An element renamed while the chooser is open is no longer there to apply: Enter closes the
// chooser and changes nothing.
TEST_F(SVCuewiseMgrImpTest, AnElementGoneWhileTheChooserIsOpenChangesNothing)
{
    SetParagraph("C", "|");
    typing->Key(SVKey::kEnter);
    const std::vector<SVCuewiseListItem> items = Window().GetItems();
    const auto action = std::find_if(items.begin(), items.end(), [](const auto& item) { return item.GetName() == "Action"; });
    ASSERT_NE(action, items.end());
    Window().SelectRow(static_cast<int>(action - items.begin()));
    Text().GetElementList().FindElement("Action")->SetName("Deed");
    typing->Key(SVKey::kEnter);
    EXPECT_EQ(built.Dump(true), "C||");
    EXPECT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kIdle);
}

// The background text processors are off while the window shows and back on after every hide,
// also one the panel reports itself (the window manager closed it).
TEST_F(SVCuewiseMgrImpTest, EveryHideSwitchesTheTextProcessorsBackOn)
{
    SVTextProcessorRegistry& registry = SVTextProcessor::GetRegistry();
    RecordingCuewiseWindow& window = Window();
    window.SetIconKind(SVCuewiseWindow::kAlternatesIcon);
    window.ShowMode("Current Alts", false);
    EXPECT_FALSE(registry.IsEnabled());
    window.visible = false; // closed by the window manager
    window.DidHide();
    EXPECT_TRUE(registry.IsEnabled());
    EXPECT_EQ(window.GetIconKind(), SVCuewiseWindow::kNoIcon);

    window.ShowMode("Matches", true);
    window.HideIfVisible();
    EXPECT_TRUE(registry.IsEnabled());
    EXPECT_EQ(window.calls.back(), "Hide");
}

// The alternates list has a row for every version, an alternate whose text is gone as an empty
// row, so choosing a row shows the version at that place of the cycle.
TEST_F(SVCuewiseMgrImpTest, TheAlternatesListCountsAGoneTextAsARow)
{
    built.SetRows({{"C", "JOSÉ"}, {"D", "It |rains."}});
    const int line = built.ParagraphStart(1);
    SVSPParagraphRun& run = RunAt(Text(), line);
    std::vector<std::int32_t> ids;
    for (const char* version : {"It pours.", "It drizzles."}) {
        auto stored = std::make_shared<SVGalleyText>();
        stored->InsertString(version, SVRangeSpec(0, 0));
        ids.push_back(Text().GetAltManager().AddAlt(stored));
    }
    Text().GetAltManager().RemoveAlt(ids[0]);
    run.SwapAltIds(ids);
    run.SetCurrentAltIndex(2);

    SVSPParagraphRunAlts::ShowAltsList(Text(), run, 1);
    EXPECT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kAlternates);
    EXPECT_EQ(Window().Rows(), ",It drizzles.,It rains.");
    EXPECT_EQ(Window().title, "Current Alts");
    EXPECT_FALSE(Window().IsFitToEntries());
    EXPECT_EQ(Window().GetIconKind(), SVCuewiseWindow::kAlternatesIcon);

    Window().SelectRow(1);
    typing->Key(SVKey::kEnter);
    EXPECT_EQ(built.Dump(), "C|JOSÉ / D|It drizzles.");
    EXPECT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kIdle);
    EXPECT_FALSE(Window().IsVisible());
}

// While the element chooser or the alternates list is open, Delete closes the list and is used
// up, and a key that picks no entry closes it and reaches the text.
TEST_F(SVCuewiseMgrImpTest, DeleteOrAnotherKeyClosesEitherListAndOnlyTheOtherKeyReachesTheText)
{
    struct Case {
        bool alternates;
        bool typesDot;
        std::string after;
    };
    const std::vector<Case> cases{
        {false, false, "C|MARY / D||"},
        {false, true, "C|MARY / D|.|"},
        {true, false, "C|MARY / D|It |rains."},
        {true, true, "C|MARY / D|It .|rains."},
    };
    for (const Case& test : cases) {
        const std::string name = std::string(test.alternates ? "alternates" : "chooser") + (test.typesDot ? ", ." : ", Delete");
        if (test.alternates) {
            built.SetRows({{"C", "MARY"}, {"D", "It |rains."}});
            SVSPParagraphRun& run = RunAt(Text(), built.ParagraphStart(1));
            auto stored = std::make_shared<SVGalleyText>();
            stored->InsertString("It pours.", SVRangeSpec(0, 0));
            std::vector<std::int32_t> ids{Text().GetAltManager().AddAlt(stored)};
            run.SwapAltIds(ids);
            SVSPParagraphRunAlts::ShowAltsList(Text(), run, 1);
            ASSERT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kAlternates) << name;
        } else {
            built.SetRows({{"C", "MARY"}, {"D", "|"}});
            typing->Key(SVKey::kEnter);
            ASSERT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kElementChooser) << name;
        }
        if (test.typesDot)
            typing->Type(".");
        else
            typing->Key(SVKey::kDelete);
        EXPECT_EQ(built.Dump(true), test.after) << name;
        EXPECT_EQ(Manager().GetSessionState(), SVCuewiseMgr::kIdle) << name;
        EXPECT_FALSE(Window().IsVisible()) << name;
    }
}

// A new cue guesses the speaker before the last one: shown inline while the cue is empty and
// inserted by Right Arrow. No guess across a scene heading, nor of a name the list lacks.
TEST_F(SVCuewiseMgrImpTest, ANewCueGuessesTheSpeakerBeforeTheLastOne)
{
    struct Case {
        const char* label;
        std::vector<ScriptRow> rows;
        const char* guess;
    };
    const Case cases[] = {
        {"two speakers answer each other",
         {{"C", "JOSÉ"}, {"D", "Hello."}, {"C", "MARY"}, {"D", "Hi."}, {"C", "|"}},
         "JOSÉ"},
        {"a scene heading since the last cue", {{"C", "JOSÉ"}, {"D", "Hello."}, {"SH", "EXT. CAFÉ"}, {"C", "|"}}, ""},
        {"a name the list lacks", {{"C", "BOB"}, {"D", "Hey."}, {"C", "MARY"}, {"D", "Hi."}, {"C", "|"}}, ""},
    };
    for (const Case& c : cases) {
        Manager().Reset();
        built.SetRows(c.rows);
        Manager().ElementChanged(Text());
        EXPECT_EQ(Manager().GetCompletionText(""), c.guess) << c.label;
        typing->Key(SVKey::kRightArrow);
        EXPECT_EQ(Shown(), std::string(c.guess) + "|") << c.label;
    }
}

