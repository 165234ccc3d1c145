// The line drawing hooks on pages the engine draws: scene numbers in both margins, the automatic
// CONT'D after a flagged cue, the adornment drawer reached for each row, and nothing for a text
// whose decoration flag is clear.

#include "model/scripttext/display/DisplayTestSupport.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextAdornmentHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> HookTextsDrawn(const SVRecordingGraphicsImp& recording)
{
    std::vector<std::string> texts;
    for (const std::string& line : recording.GetLog()) {
        for (const std::string prefix : {"DrawTextInRect \"", "DrawText \""}) {
            if (line.rfind(prefix, 0) != 0)
                continue;
            const std::size_t close = line.find('"', prefix.size());
            texts.push_back(line.substr(prefix.size(), close - prefix.size()));
        }
    }
    return texts;
}

int Count(const std::vector<std::string>& texts, const std::string& text)
{
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

SVSPParagraphRun& RunAt(SVSPText& text, int offset)
{
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    if (SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(offset)))
        return *run;
    return static_cast<SVSPParagraphRun&>(runs.NewParagraphRun(SVPositionSpec(offset)));
}

} // namespace

TEST(SVLineDrawingHooks, ADrawnPageShowsSceneNumbersAndTheAutomaticContd)
{
    const std::unique_ptr<ScriptBuilder> script = displaytest::PagedScript(
        {{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}, {"C", "JOHN"}, {"D", "Hi."}, {"A", "He goes."}, {"C", "JOHN"},
         {"D", "Bye."}});
    ScriptBuilder& built = *script;
    SVSPText& text = built.Text();
    text.SetVisibleRect({0, 0, 700, 900});
    text.SetSmartQuotes(false);
    RunAt(text, built.ParagraphStart(0)).SetNumber("12A");
    RunAt(text, built.ParagraphStart(5)).SetContinued(true);
    SVSceneNumberMgr& numbers = text.GetSceneNumberMgr();
    numbers.SetShowNumbersOnLeft(true);
    numbers.SetShowNumbersOnRight(true);

    std::vector<SVGenericRange<int>> rows;
    // The drawer engine start-up installed comes back at the end.
    const SVSPTextAdornmentHooks::Drawer installed = SVSPTextAdornmentHooks::GetDrawer();
    SVSPTextAdornmentHooks::SetDrawer(
        [&rows](SVSPText&, SVSPParagraphRun&, SVGraphics&, const SVGenericRect<int>&, const SVGenericRange<int>& range) {
            rows.push_back(range);
        });
    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    // The engine's own drawing of the visible area, as a view's pass runs it.
    const auto draw = [&] { text.SVGalleyText::Draw(graphics); };
    draw();
    SVSPTextAdornmentHooks::SetDrawer(installed);

    const std::vector<std::string> texts = HookTextsDrawn(*recording);
    EXPECT_EQ(Count(texts, "12A"), 2);
    EXPECT_EQ(Count(texts, "(CONT'D)"), 1);
    // The cues and the dialogue got the drawer (their runs were made), the Action rows not.
    EXPECT_GE(rows.size(), 4u);

    // With the decoration flag clear no row is decorated.
    text.SetNeedsRedisplay(false);
    recording->ClearLog();
    draw();
    EXPECT_EQ(Count(HookTextsDrawn(*recording), "12A"), 0);
    EXPECT_EQ(Count(HookTextsDrawn(*recording), "(CONT'D)"), 0);
}
