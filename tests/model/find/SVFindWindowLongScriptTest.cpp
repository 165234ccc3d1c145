/*
 * Exercises the Find tab and the Go To finders over one long screenplay, where offsets near the
 * end and large replace counts come into play. The fixture brings the script to the front,
 * announces the change of document and lends the text an undo manager. The tests then act through
 * a page or the finders and read the result from the display's selection, the page's label and the
 * text. Dialogs and beeps are recorded, so a test can also tell that nothing was reported.
 */
#include "model/find/SVFindReplaceDialog.h"
#include "model/find/SVGotoFinders.h"
#include "model/find/SVGotoValues.h"

#include "model/LongScreenplay.h"
#include "model/find/FindTestDisplay.h"
#include "model/find/FindTestPage.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

// The find window over the screenplay of about 120 pages: its Find tab and its Go To finders.
class SVFindWindowLongScriptTest : public GalleyEngineFixture {
protected:
    SVFindWindowLongScriptTest()
    {
        display.SetFrontScript(&play.Builder().Script());
        SVNotificationCenter::GetInstance().PostNotification("Active Document Changed");
        Text().SetOwnerUndoMgr(&undo);
    }
    ~SVFindWindowLongScriptTest() override { Text().SetOwnerUndoMgr(nullptr); }

    SVSPText& Text() const { return play.Text(); }
    std::string WholeText() const { return Text().GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0); }
    int CountOf(const std::string& word) const
    {
        const std::string text = WholeText();
        int count = 0;
        // Moves on by one unit, so overlapping hits would count too; garden cannot overlap itself,
        // so the result equals the number of replacements.
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++count;
        return count;
    }
    // The start of the last paragraph of the screenplay's cycle that is of the element (by its
    // position in the cycle of four).
    int LastStartOf(int cyclePosition) const
    {
        // Walks back at most three steps, provided there are four paragraphs or more and the
        // position is 0 to 3. With ten paragraphs the last index is 9; for position 3 it passes 9
        // and 8 and stops at 7, since 7 % 4 = 3.
        const std::vector<int>& starts = play.ParagraphStarts();
        std::size_t last = starts.size() - 1;
        while (last % 4 != static_cast<std::size_t>(cyclePosition))
            --last;
        return starts[last];
    }

    const SVScopedProgramStrings strings;
    SVScopedDialogFactory<> alerts;
    SVScopedRecordingUserLiason beeps;
    // Declared before the screenplay and so destroyed after it, because the text is given a
    // pointer to this manager. The display comes last because it is built on the text.
    SVUndoMgr undo;
    LongScreenplay play;
    FindTestDisplay display{play.Text()};
};

TEST_F(SVFindWindowLongScriptTest, FindAndReplaceAllFollowTheElementRowsOverTheWholeScript)
{
    FindTestPage page;
    page.UpdateElements();
    const std::string before = WholeText();
    const int speeches = CountOf("garden");
    ASSERT_GT(speeches, 500);
    // Only the speeches hold the word: with Dialogue unticked nothing is found.
    page.Tick("Dialogue", false);
    page.findText = "garden";
    page.Find();
    EXPECT_EQ(page.label, SVFindReplaceDialog::kNotFound);
    page.Tick("Dialogue", true);
    display.Select(LastStartOf(2), LastStartOf(2));
    page.Find();
    EXPECT_EQ(page.label, "");
    // The text is ASCII: its bytes are its units.
    EXPECT_EQ(display.Selection().start, static_cast<int>(before.find("garden", LastStartOf(3))));

    page.replaceText = "orchard";
    page.ReplaceAll();
    // The new word is one unit longer than the old, so each replacement shifts what follows; equal
    // counts before and after show that no match was lost on the way.
    EXPECT_EQ(page.label, std::to_string(speeches) + " replaced");
    EXPECT_EQ(CountOf("garden"), 0);
    EXPECT_EQ(CountOf("orchard"), speeches);
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(WholeText(), before);
}

TEST_F(SVFindWindowLongScriptTest, GoToReachesEveryKindOnTheLastPages)
{
    const int pages = Text().CountPages(0);
    ASSERT_GE(pages, 110);
    const int lastScene = LastStartOf(0);
    const int lastAction = LastStartOf(1);
    const int lastSpeech = LastStartOf(3);
    SVSPParagraphDataMgr& data = *Text().GetScriptParagraphDataMgr();
    // The marks sit on the last paragraphs, so a finder has to cross nearly the whole script from
    // offset 0 to reach them.
    SVParDataInfo::SetParagraphData(data, SVParDataInfo::kNumber, "600", lastScene);
    SVParDataInfo::SetParagraphData(data, SVParDataInfo::kBookmark, "Letter", lastAction);
    SVParDataInfo::SetParagraphData(data, SVParDataInfo::kLabel, "Ending", lastSpeech);
    SVRevisionMgr& revisions = Text().GetRevisionMgr();
    SVRevisionObject pink;
    pink.SetID(5);
    pink.SetName("Pink");
    revisions.GetRevisions().push_back(pink);
    Text().SetRevision(5, SVRangeSpec(lastSpeech, lastSpeech + 6));
    Text().GetScriptNoteRunsMgr()->AddRun({lastAction + 5, lastAction + 10, false}, 1);

    struct Case {
        int kind;
        bool go;
        std::string target;
        int direction;
        Range expected;
    };
    const int lastPage = Text().GetPageRange(pages - 1).start;
    // The rows with go set name their target and pass no direction on, hence the 0; the others
    // step from the caret. The scene is stored as 600 but asked for as 600., so the trailing full
    // stop must not matter.
    const std::vector<Case> cases{
        {SVGotoDialog::kPage, true, Text().GetPageLabel(pages - 1, 0), 0, {lastPage, lastPage, false}},
        {SVGotoDialog::kScene, true, "600.", 0, Text().GetParagraphRange(lastScene)},
        {SVGotoDialog::kBookmark, true, "Letter", 0, Text().GetParagraphRange(lastAction)},
        {SVGotoDialog::kHeaderLabel, true, "Ending", 0, Text().GetParagraphRange(lastSpeech)},
        {SVGotoDialog::kHeaderLabel, false, "", SVFinder::kNext, Text().GetParagraphRange(lastSpeech)},
        {SVGotoDialog::kRevision, false, "Pink", SVFinder::kNext, {lastSpeech, lastSpeech + 6, false}},
        {SVGotoDialog::kScriptNote, false, "", SVFinder::kNext, {lastAction + 5, lastAction + 10, false}},
        {SVGotoDialog::kParagraph, false, "Action", SVFinder::kPrevious, Text().GetParagraphRange(lastAction)},
    };
    SVGotoFinders finders;
    for (const Case& c : cases) {
        SVGotoValues values;
        values.kind = c.kind;
        values.page = c.target;
        values.scene = c.target;
        // An empty target leaves the row at its default, for the cases that step to the next mark
        // whatever its name.
        if (!c.target.empty())
            values.selectedRow = c.target;
        values.paragraphElement = c.target;
        // A step back starts from the end of the text, the rest from 0. Selection and scroll
        // position are both put back, or a case would begin where the one before it ended.
        const int from = c.direction == SVFinder::kPrevious ? Text().GetTextSize() : 0;
        display.Select(from, from);
        display.pane.ScrollToRange(0, SVRangeSpec(from, from));
        if (c.go) {
            EXPECT_TRUE(finders.CanGo(values)) << c.kind;
            finders.Go(values, &display.pane);
        } else {
            finders.Step(values, c.direction, &display.pane);
        }
        EXPECT_EQ(display.Selection(), c.expected) << c.kind;
    }
    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_EQ(beeps->beeps, 0);
}

} // namespace
