// The run drawing hook on pages the engine draws: the stored formats are left as they were, the
// revision of each row reaches its margin mark as the revisions-shown mode says, deletions and
// the compare bar, the speaker above a run, and the adornment wave.

#include "model/scripttext/display/DisplayTestSupport.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include "model/TrackedChangeBuilder.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/display/SVRevisionMarks.h"
#include "model/scripttext/display/SVTextRunDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

int CountTexts(const SVRecordingGraphicsImp& recording, const std::string& text)
{
    const auto& log = recording.GetLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        for (const char* call : {"DrawText \"", "DrawTextInRect \""}) {
            const std::string wanted = call + text + "\"";
            if (line.rfind(wanted, 0) == 0 && line.size() > wanted.size() && line[wanted.size()] == ' ')
                return true;
        }
        return false;
    }));
}

int CountPrefixed(const SVRecordingGraphicsImp& recording, const std::string& prefix)
{
    const auto& log = recording.GetLog();
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

// An action, a cue and two dialogue paragraphs on one page, with revision sets 1 "*", 2 "**" and
// 5 "+", set 1 active; the first dialogue paragraph carries revision 2.
class SVTextRunDrawingTest : public ::testing::Test {
protected:
    SVTextRunDrawingTest()
        : script(displaytest::PagedScript(
              {{"A", "Walks home."}, {"C", "JOHN"}, {"P", "(quietly)"}, {"D", "Hello there."}, {"D", "Bye."}}))
    {
        Text().SetVisibleRect({0, 0, 700, 900});
        SVRevisionMgr& revisions = Text().GetRevisionMgr();
        revisions.GetRevisions().clear();
        for (const auto& [id, mark] : std::vector<std::pair<int, std::string>>{{1, "*"}, {2, "**"}, {5, "+"}}) {
            SVRevisionObject set;
            set.SetID(id);
            set.SetMark(mark);
            revisions.GetRevisions().push_back(set);
        }
        revisions.SetActiveRevisionIndex(0);
        const int dialogue = script->ParagraphStart(3);
        TrackedChangeBuilder::Revise(Text(), dialogue, dialogue + 5, 2);
    }

    SVSPText& Text() const { return script->Text(); }

    // The page drawn as a view's pass draws it.
    std::shared_ptr<SVRecordingGraphicsImp> Draw()
    {
        auto recording = std::make_shared<SVRecordingGraphicsImp>();
        SVGraphics graphics(recording);
        Text().SVGalleyText::Draw(graphics);
        return recording;
    }

    std::unique_ptr<ScriptBuilder> script;
};

TEST_F(SVTextRunDrawingTest, EveryFormatOfTheDocumentUsesTheHookAndDrawingLeavesItsFormatsAsTheyWere)
{
    ASSERT_NE(GalleyEngine::GetGlobals(), nullptr);
    EXPECT_EQ(GalleyEngine::GetGlobals()->default_style.procs.draw, &SVDrawTextRunProc);
    // Revision colours, a tag-free highlight, a revision style and a wave all change the format
    // while the run draws.
    SVRevisionMgr& revisions = Text().GetRevisionMgr();
    revisions.SetRevisionsShown(SVRevisionsShown::kAll);
    revisions.FindRevisionByID(2)->SetColor(SVColor(0, 0, 65535));
    revisions.FindRevisionByID(2)->SetStyle(1);
    Text().GetCharacterHighlightList().Append("JOHN", true, SVColor(65535, 65535, 0));
    const int last = script->ParagraphStart(4);
    Text().SetFontDesc(SVFontDesc::OnlyAdornmentStyle(1), SVRangeSpec(last, last + 3), false);
    std::vector<SVFontDesc> before;
    for (int offset = 0; offset < Text().GetTextSize(); ++offset)
        before.push_back(Text().GetFontDesc(SVRangeSpec(offset, offset + 1)));

    Draw();

    for (int offset = 0; offset < Text().GetTextSize(); ++offset)
        EXPECT_TRUE(Text().GetFontDesc(SVRangeSpec(offset, offset + 1)) == before[static_cast<std::size_t>(offset)])
            << "offset " << offset;
}

TEST_F(SVTextRunDrawingTest, TheRowRevisionReachesItsMarkAsTheShownModeSays)
{
    SVRevisionMgr& revisions = Text().GetRevisionMgr();
    struct Case {
        const char* name;
        SVRevisionsShown shown;
        int active;
        int fullIndex; // -1: none
        int doubleMarks;
    };
    for (const Case& c : std::vector<Case>{{"all", SVRevisionsShown::kAll, 0, -1, 1},
                                           {"another set active", SVRevisionsShown::kActive, 0, -1, 0},
                                           {"its set active", SVRevisionsShown::kActive, 1, -1, 1},
                                           {"none", SVRevisionsShown::kNone, 1, -1, 0},
                                           {"the page's last", SVRevisionsShown::kLast, 0, -1, 1},
                                           {"from the last full", SVRevisionsShown::kLastFull, 0, 0, 1},
                                           {"before the last full", SVRevisionsShown::kLastFull, 0, 2, 0}}) {
        revisions.SetRevisionsShown(c.shown);
        revisions.SetActiveRevisionIndex(c.active);
        for (int i = 0; i < revisions.GetRevisionCount(); ++i)
            revisions.GetRevisions()[static_cast<std::size_t>(i)].SetFullRevision(i == c.fullIndex);
        const auto recording = Draw();
        EXPECT_EQ(CountTexts(*recording, "**"), c.doubleMarks) << c.name;
        EXPECT_EQ(CountTexts(*recording, "*"), 0) << c.name;
    }
    // The page's level: the revised run, never below the last full revision.
    SVGenericRange<int> page = Text().GetPageRange(0);
    revisions.GetRevisions()[2].SetFullRevision(true);
    EXPECT_EQ(GetPageRevisionIndex(Text(), revisions, nullptr, Text().GetLockedPageMgr(), page, 0), 2);
    revisions.GetRevisions()[2].SetFullRevision(false);
    EXPECT_EQ(SVTextHookHelpers::GetLastRevision(&Text(), 0), 1);
}

TEST_F(SVTextRunDrawingTest, DeletionsMarkTheirRowsAndACompareDocumentGetsItsBar)
{
    SVRevisionMgr& revisions = Text().GetRevisionMgr();
    SVDeletionMgr& deletions = *script->Script().GetDeletionMgr();
    // A deletion of the active set in the action row, which holds no revised text.
    deletions.AddDeletion(1, 3);
    revisions.SetRevisionsShown(SVRevisionsShown::kActive);
    auto recording = Draw();
    EXPECT_EQ(CountTexts(*recording, "*"), 1);
    EXPECT_EQ(CountTexts(*recording, "|"), 0);

    // With nothing shown, a compare document still bars the rows of revision 5.
    deletions.AddDeletion(5, script->ParagraphStart(1) + 1);
    revisions.SetRevisionsShown(SVRevisionsShown::kNone);
    recording = Draw();
    EXPECT_EQ(CountTexts(*recording, "|"), 0);
    Text().SetComparison();
    recording = Draw();
    EXPECT_EQ(CountTexts(*recording, "|"), 1);
    EXPECT_EQ(CountTexts(*recording, "+"), 0);
    EXPECT_EQ(CountTexts(*recording, "*"), 0);
}

TEST_F(SVTextRunDrawingTest, TheSpeakerAboveARunIsTheCueAboveItsSpeech)
{
    const SVElementList& elements = Text().GetElementList();
    struct Case {
        int paragraph;
        std::string name;
    };
    for (const Case& c : std::vector<Case>{{0, ""}, {1, "JOHN"}, {2, "JOHN"}, {3, "JOHN"}, {4, "JOHN"}})
        EXPECT_EQ(GetCharacterNameAbove(elements, Text(), script->ParagraphStart(c.paragraph) + 1), c.name)
            << c.paragraph;
}

TEST_F(SVTextRunDrawingTest, ARunWithAnAdornmentGetsItsWaveOnScreenOnly)
{
    const int last = script->ParagraphStart(4);
    Text().SetFontDesc(SVFontDesc::OnlyAdornmentStyle(1), SVRangeSpec(last, last + 3), false);
    auto recording = Draw();
    const int waves = CountPrefixed(*recording, "DrawPolyline");
    EXPECT_GE(waves, 1);
    // The last wave's overshoot, when there is one, is covered in the page colour.
    EXPECT_LE(CountTexts(*recording, "\u2586"), waves);

    Text().SetPrintingPage(true);
    recording = Draw();
    Text().SetPrintingPage(false);
    EXPECT_EQ(CountPrefixed(*recording, "DrawPolyline"), 0);
    EXPECT_EQ(CountTexts(*recording, "\u2586"), 0);
}

} // namespace
