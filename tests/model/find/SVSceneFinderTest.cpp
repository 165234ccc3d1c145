/*
 * Checks SVSceneFinder, which goes to a scene by its typed number or steps to the neighbouring
 * scene heading. The fixture writes scene numbers into the script's paragraph data and installs a
 * recording user liaison, so that a failed step can be seen as a counted beep. Each test places
 * the selection, calls the finder on the display's pane and expects the whole heading paragraph to
 * be selected, or the selection to be untouched.
 */
#include "model/find/SVSceneFinder.h"

#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingUserLiason.h"

#include "model/runs/SVParDataFinder.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three scenes numbered 6, 7 and 7A, each a heading and an action.
class SVSceneFinderTest : public GalleyEngineFixture {
protected:
    SVSceneFinderTest()
    {
        // Each entry pairs a number with the start of its heading, and the headings are paragraphs
        // 0, 2 and 4. The entries reach the script's paragraph data with Commit, so they have to
        // be added before it.
        SVParDataFinder numbers(0);
        for (const auto& [number, paragraph] : {std::pair<const char*, int>{"6", 0}, {"7", 2}, {"7A", 4}})
            numbers.GetObjects().emplace_back(number, script.ParagraphStart(paragraph));
        numbers.Commit(*script.Text().GetScriptParagraphDataMgr());
        auto liaison = std::make_unique<SVRecordingUserLiason>();
        // The raw pointer is taken before ownership moves to the liaison instance. It stays usable
        // until the destructor resets that instance.
        alerts = liaison.get();
        SVUserLiason::GetInstance(std::move(liaison));
    }
    // Removes the recorder so that the next test does not report its alerts to this one.
    ~SVSceneFinderTest() override { SVUserLiason::Reset(); }

    // The range the finder should select for a paragraph, asked of the text itself so that the
    // tests need not count characters.
    SVGenericRange<int> Paragraph(int index) const
    {
        const int start = script.ParagraphStart(index);
        return script.Text().GetParagraphRange(start);
    }

    ScriptBuilder script{{{"SH", "INT. HOUSE - DAY"}, {"A", "One."}, {"SH", "EXT. YARD - DAY"}, {"A", "Two."},
                          {"SH", "INT. CAR - NIGHT"}, {"A", "Three."}}};
    FindTestDisplay display{script.Text()};
    SVSceneFinder finder;
    SVRecordingUserLiason* alerts = nullptr;
};

TEST_F(SVSceneFinderTest, GoToASceneNumberIgnoresATrailingPeriod)
{
    for (const auto& [typed, paragraph] : {std::pair<const char*, int>{"7.", 2}, {"7", 2}, {"7A", 4}, {"6.", 0}}) {
        // The caret goes back to the last paragraph before each case. Otherwise "7", which follows
        // "7." and has the same target, would pass even if the finder did nothing.
        display.Select(script.ParagraphStart(5), script.ParagraphStart(5));
        finder.GoTo(typed, &display.pane);
        EXPECT_EQ(display.Selection(), Paragraph(paragraph)) << typed;
    }
    // No scene has the number 9, so the selection must stay at 3.
    display.Select(3, 3);
    finder.GoTo("9", &display.pane);
    EXPECT_EQ(display.Selection(), (SVGenericRange<int>{3, 3, false}));
}

TEST_F(SVSceneFinderTest, NextAndPreviousSceneStopAtTheEndsWithTheAlert)
{
    display.Select(script.ParagraphStart(1), script.ParagraphStart(1));
    finder.FindNext(SVFinder::kNext, &display.pane, {});
    EXPECT_EQ(display.Selection(), Paragraph(2));
    finder.FindNext(SVFinder::kNext, &display.pane, {});
    EXPECT_EQ(display.Selection(), Paragraph(4));
    EXPECT_EQ(alerts->beeps, 0);
    // One character into "Three.", the action of the last scene. No heading follows it, so the
    // step beeps and leaves the caret alone.
    const int inLast = script.ParagraphStart(5) + 1;
    display.Select(inLast, inLast);
    finder.FindNext(SVFinder::kNext, &display.pane, {});
    EXPECT_EQ(alerts->beeps, 1);
    EXPECT_EQ(display.Selection(), (SVGenericRange<int>{inLast, inLast, false}));
    // From inside a scene, the step back goes to that scene's own heading, paragraph 4, and only
    // the next one reaches paragraph 2.
    finder.FindNext(SVFinder::kPrevious, &display.pane, {});
    EXPECT_EQ(display.Selection(), Paragraph(4));
    finder.FindNext(SVFinder::kPrevious, &display.pane, {});
    EXPECT_EQ(display.Selection(), Paragraph(2));
    // The first of these two steps reaches paragraph 0. The second finds no earlier heading, beeps
    // for the second time in the test and keeps the selection.
    finder.FindNext(SVFinder::kPrevious, &display.pane, {});
    finder.FindNext(SVFinder::kPrevious, &display.pane, {});
    EXPECT_EQ(display.Selection(), Paragraph(0));
    EXPECT_EQ(alerts->beeps, 2);
}

} // namespace
