// The adornments of a dialogue line with alternates, drawn through the script text's hooks on a
// page the engine draws: which are drawn with the caret in or out of the line, the counter, the
// clicks that step through the versions, the pressed state and the tool tips.

#include "model/scripttext/display/DisplayTestSupport.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVGraphicsFactory.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/adornments/SVParagraphAdornments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Adornments = SVSPParagraphRunAdornments;

std::vector<std::string> TextsDrawn(const SVRecordingGraphicsImp& recording)
{
    std::vector<std::string> texts;
    for (const std::string& line : recording.GetLog()) {
        if (line.rfind("DrawTextInRect \"", 0) != 0)
            continue;
        const std::size_t close = line.find('"', 16);
        texts.push_back(line.substr(16, close - 16));
    }
    return texts;
}

// JOHN's line "It is raining." with two stored alternates, the second version shown, and the
// alternates switched on.
class SVParagraphAdornmentsTest : public ::testing::Test {
protected:
    SVParagraphAdornmentsTest()
        : script(displaytest::PagedScript({{"C", "JOHN"}, {"D", "It is raining."}, {"A", "He leaves."}})),
          wasShown(SVAppPrefs::GetInstance()->GetShowAlts())
    {
        Text().SetVisibleRect({0, 0, 700, 900});
        // As engine start-up installs them.
        InstallParagraphAdornments();
        SVAppPrefs::GetInstance()->SetShowAlts(true);
        std::vector<std::int32_t> ids;
        for (const char* words : {"It pours.", "It drizzles."}) {
            auto version = std::make_shared<SVGalleyText>();
            version->InsertString(words, SVRangeSpec(0, 0));
            ids.push_back(Text().GetAltManager().AddAlt(version));
        }
        Run().SwapAltIds(ids);
        Run().SetCurrentAltIndex(1);
    }
    ~SVParagraphAdornmentsTest() override { SVAppPrefs::GetInstance()->SetShowAlts(wasShown); }

    SVSPText& Text() const { return script->Text(); }
    int LineStart() const { return script->ParagraphStart(1); }
    SVSPParagraphRun& Run()
    {
        SVSPParagraphDataMgr& runs = *Text().GetScriptParagraphDataMgr();
        if (SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(LineStart())))
            return *run;
        return runs.SetRunData(SVSPParagraphRun(), LineStart());
    }
    std::vector<std::string> Draw()
    {
        auto recording = std::make_shared<SVRecordingGraphicsImp>();
        SVGraphics graphics(recording);
        Text().SVGalleyText::Draw(graphics);
        return TextsDrawn(*recording);
    }
    std::vector<char> DrawnKinds()
    {
        std::vector<char> kinds;
        for (const auto& [kind, area] : Run().GetAdornmentAreas())
            if (area.drawn)
                kinds.push_back(kind);
        return kinds;
    }

    std::unique_ptr<ScriptBuilder> script;
    bool wasShown;
};

} // namespace

TEST_F(SVParagraphAdornmentsTest, TheCaretInTheLineShowsItsButtonsAndCounterElseTheBox)
{
    Text().SetSelection(SVRangeSpec(LineStart() + 3, LineStart() + 3), false);
    std::vector<std::string> texts = Draw();
    EXPECT_EQ(DrawnKinds(), (std::vector<char>{Adornments::kAddAlt, Adornments::kDeleteAlt, Adornments::kNextAlt,
                                               Adornments::kPreviousAlt, Adornments::kCounter}));
    for (const char* shown : {"\u2295", "\u25C0", "2/3", "\u25B6", "\u2296"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), shown), 1) << shown;

    // Out of the line only the box is left, with the number of versions inside.
    Text().SetSelection(SVRangeSpec(1, 1), false);
    texts = Draw();
    EXPECT_EQ(DrawnKinds(), (std::vector<char>{Adornments::kAltsBox}));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "\u25A2"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "3"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "2/3"), 0);

    // With the alternates switched off nothing is drawn, wherever the caret is.
    SVAppPrefs::GetInstance()->SetShowAlts(false);
    Text().SetSelection(SVRangeSpec(LineStart() + 3, LineStart() + 3), false);
    Draw();
    EXPECT_TRUE(DrawnKinds().empty());
}

TEST_F(SVParagraphAdornmentsTest, AClickOnTheNextButtonShowsTheNextVersionAndAZeroCountDoesNothing)
{
    // Glyphs are measured by graphics the platform makes; headless ones stand in for it while
    // the test runs.
    struct Headless {
        bool installed = !SVGraphicsFactory::GetInstance();
        Headless()
        {
            if (installed)
                SVGraphicsFactory::GetInstance(std::make_unique<SVHeadlessGraphicsFactory>());
        }
        ~Headless()
        {
            if (installed)
                SVGraphicsFactory::Reset();
        }
    } headless;
    Text().SetSelection(SVRangeSpec(LineStart() + 3, LineStart() + 3), false);
    Draw();
    std::optional<SVGenericRect<int>> next;
    for (const Adornments::Area& area : Adornments::GetAdornmentRects(Run(), Text(), std::nullopt, true))
        if (area.kind == Adornments::kNextAlt)
            next = area.rect;
    ASSERT_TRUE(next);
    const SVGenericPoint<int> inside{next->x + next->width / 2, next->y + next->height / 2};
    const std::string before = script->Dump();
    EXPECT_TRUE(Adornments::HandleAdornmentClick(Run(), Text(), inside, 0));
    EXPECT_EQ(script->Dump(), before);
    EXPECT_TRUE(Adornments::HandleAdornmentClick(Run(), Text(), inside, 1));
    EXPECT_NE(script->Dump(), before);
    // A point left of every adornment hits none.
    EXPECT_FALSE(Adornments::HandleAdornmentClick(Run(), Text(), {-1000, inside.y}, 1));
}

TEST_F(SVParagraphAdornmentsTest, PressingMakesAnAdornmentHotUntilReleasedAndToolTipsNameTheActions)
{
    Adornments::SetHotAdornment(Run(), Text(), Adornments::kNextAlt, std::nullopt, false);
    EXPECT_EQ(Run().GetHotAdornment(), 0);
    Adornments::SetHotAdornment(Run(), Text(), Adornments::kNextAlt, std::nullopt, true);
    EXPECT_EQ(Run().GetHotAdornment(), Adornments::kNextAlt);
    Adornments::SetHotAdornment(Run(), Text(), Adornments::kNextAlt, std::nullopt, false);
    EXPECT_EQ(Run().GetHotAdornment(), 0);

    struct Case {
        char kind;
        std::string tip;
    };
    for (const Case& c : std::vector<Case>{{0, ""}, {1, "Show ScriptNote Text"}, {2, "Add New Alt"}, {3, "Show Current Alts"},
                                           {4, "Delete Current Alt"}, {5, "Show Next Alt"}, {6, "Show Previous Alt"},
                                           {7, "Show Current Alts"}, {8, ""}, {9, "Undual Dialogue"}, {10, ""}})
        EXPECT_EQ(Adornments::GetAdornmentToolTip(c.kind), c.tip) << int(c.kind);
}

// The adornments are the screen's controls: a pass drawn for print or PDF output draws and
// measures none and leaves the areas the screen drew for the clicks.
TEST_F(SVParagraphAdornmentsTest, OutputPassesDrawNoAdornmentAndKeepTheScreensAreas)
{
    Text().SetSelection(SVRangeSpec(LineStart() + 3, LineStart() + 3), false);
    Draw();
    const std::vector<char> onScreen = DrawnKinds();
    ASSERT_FALSE(onScreen.empty());
    const struct {
        const char* pass;
        void (SVSPText::*set)(bool);
    } passes[] = {
        {"export", &SVSPText::SetLaidOutForExport},
        {"printing", &SVSPText::SetLaidOutForPrinting},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.pass);
        (Text().*pass.set)(true);
        const std::vector<std::string> texts = Draw();
        (Text().*pass.set)(false);
        for (const char* control : {"\u2295", "\u25C0", "2/3", "\u25B6", "\u2296", "\u25A2"})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), control), 0) << control;
        EXPECT_EQ(DrawnKinds(), onScreen);
    }
    Draw();
    EXPECT_EQ(DrawnKinds(), onScreen);
}

// Graphics the platform cannot make are asked for once, not again for every paragraph drawn.
TEST_F(SVParagraphAdornmentsTest, AFailingMeasuringGraphicsIsNotAskedForAgainOnEveryDraw)
{
    struct Failing : SVHeadlessGraphicsFactory {
        int asked = 0;
        std::unique_ptr<SVGraphicsImp> CreateGraphicsImp() override
        {
            ++asked;
            return nullptr;
        }
    };
    if (SVGraphicsFactory::GetInstance())
        GTEST_SKIP() << "a graphics factory is installed";
    auto owned = std::make_unique<Failing>();
    Failing& factory = *owned;
    SVGraphicsFactory::GetInstance(std::move(owned));
    struct Uninstall {
        ~Uninstall() { SVGraphicsFactory::Reset(); }
    } uninstall;
    Text().SetSelection(SVRangeSpec(LineStart() + 3, LineStart() + 3), false);
    for (int pass = 0; pass < 3; ++pass)
        Draw();
    EXPECT_LE(factory.asked, 1);
    EXPECT_FALSE(DrawnKinds().empty()) << "measured by the text's own graphics";
}
