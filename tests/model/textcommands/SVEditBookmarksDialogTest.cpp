#include "model/textcommands/SVEditBookmarksDialog.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textpanes/TestTextPane.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/documents/SVSPDocument.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The dialog's model without a window.
class BookmarksModel : public SVEditBookmarksDialog {
public:
    using SVEditBookmarksDialog::SVEditBookmarksDialog;
    void Run() override {}
};

using Marks = std::vector<std::pair<int, std::string>>;

// An opened script document of five paragraphs whose edits record in its undo manager, with
// bookmarks "Start" on paragraph 0, "Twin" on 2 and 4, and a pane over its text.
class SVEditBookmarksDialogTest : public GalleyEngineFixture {
protected:
    SVEditBookmarksDialogTest()
        : platform(std::make_unique<SVSPDocument>()), document(static_cast<SVSPDocument&>(*platform.GetDocument()))
    {
        ScriptBuilder built({{"SH", "INT. ONE"}, {"A", "a"}, {"SH", "INT. TWO"}, {"A", "b"}, {"SH", "INT. THREE"}},
                            document.GetScript()->GetUndoOwner());
        starts = {built.ParagraphStart(0), built.ParagraphStart(2), built.ParagraphStart(4)};
        document.SetScript(built.ReleaseScript());
        document.StartObserving();
        Text().SetOwnerUndoMgr(document.GetUndoMgr());
        Mark(starts[0], "Start");
        Mark(starts[1], "Twin");
        Mark(starts[2], "Twin");
        pane = std::make_unique<TestTextPane>(Text());
        document.SetModified(false);
    }
    ~SVEditBookmarksDialogTest() override { Text().SetOwnerUndoMgr(nullptr); }

    SVSPText& Text() { return *document.GetScript()->GetText(); }
    void Mark(int at, const std::string& name)
    {
        SVParDataInfo::SetParagraphData(*Text().GetScriptParagraphDataMgr(), SVParDataInfo::kBookmark, name, at);
    }
    Marks Stored()
    {
        Marks marks;
        for (const SVSPParagraphRun& run : Text().GetScriptParagraphDataMgr()->GetRuns()) {
            const int at = run.GetRange().start;
            std::string name = SVParDataInfo::GetParagraphDataString(*Text().GetScriptParagraphDataMgr(),
                                                                     SVParDataInfo::kBookmark, at);
            if (!name.empty())
                marks.emplace_back(at, std::move(name));
        }
        return marks;
    }
    std::vector<std::string> Listed()
    {
        BookmarksModel dialog(*pane);
        std::vector<std::string> names;
        for (int index = 0; index < dialog.GetBookmarkCount(); ++index)
            names.push_back(dialog.GetBookmarkName(index));
        return names;
    }

    SVFakePlatformDocument platform;
    SVSPDocument& document;
    std::vector<int> starts;
    std::unique_ptr<TestTextPane> pane;
};

} // namespace

// The list is a working copy: renames and deletions reach the script only at Commit, and a
// dialog that is not committed (Cancel) leaves it as it was. Twins are separate rows.
TEST_F(SVEditBookmarksDialogTest, EditsReachTheScriptOnlyAtCommitAndTwinsAreSeparateRows)
{
    const Marks before = Stored();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Start", "Twin", "Twin"}));
    {
        BookmarksModel cancelled(*pane);
        cancelled.RenameBookmark(0, "Opening");
        cancelled.DeleteBookmark(1);
        EXPECT_EQ(cancelled.GetBookmarkCount(), 2);
        EXPECT_EQ(cancelled.GetBookmarkName(1), "Twin");
        // Outside the list: nothing, and an empty name.
        cancelled.RenameBookmark(7, "x");
        cancelled.DeleteBookmark(-1);
        EXPECT_EQ(cancelled.GetBookmarkName(2), "");
    }
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(document.IsModified());

    BookmarksModel dialog(*pane);
    dialog.RenameBookmark(2, "Last");
    dialog.DeleteBookmark(0);
    dialog.Commit();
    EXPECT_EQ(Stored(), (Marks{{starts[1], "Twin"}, {starts[2], "Last"}}));
}

// Deleting every bookmark clears them all; an empty name is no bookmark the next time.
TEST_F(SVEditBookmarksDialogTest, DeletingAllOrEmptyingANameLeavesNoBookmark)
{
    BookmarksModel all(*pane);
    while (all.GetBookmarkCount() > 0)
        all.DeleteBookmark(0);
    all.Commit();
    EXPECT_TRUE(Stored().empty());

    Mark(starts[1], "Twin");
    BookmarksModel emptied(*pane);
    emptied.RenameBookmark(0, "");
    emptied.Commit();
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(Listed().empty());
}

// A changed list is one undo step that marks the document modified (undone, the bookmarks come
// back); an unchanged one writes nothing and leaves no step.
TEST_F(SVEditBookmarksDialogTest, AChangedCommitIsOneUndoStepAndMarksTheDocumentModified)
{
    const Marks before = Stored();
    SVUndoMgr& undo = *document.GetUndoMgr();
    undo.ClearUndoStacks();
    BookmarksModel unchanged(*pane);
    unchanged.Commit();
    EXPECT_EQ(undo.GetUndoCount(), 0u);
    EXPECT_FALSE(document.IsModified());

    BookmarksModel dialog(*pane);
    dialog.RenameBookmark(0, "Opening");
    dialog.DeleteBookmark(2);
    dialog.Commit();
    EXPECT_EQ(Stored(), (Marks{{starts[0], "Opening"}, {starts[1], "Twin"}}));
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    undo.Undo();
    EXPECT_EQ(Stored(), before);
    undo.Redo();
    EXPECT_EQ(Stored(), (Marks{{starts[0], "Opening"}, {starts[1], "Twin"}}));
}

// Go To selects the bookmark's whole paragraph and leaves the list alone.
TEST_F(SVEditBookmarksDialogTest, GoToSelectsTheBookmarksParagraph)
{
    BookmarksModel dialog(*pane);
    dialog.GoToBookmark(1);
    const SVGenericRange<int> selection = Text().GetRange(sv::textinterface::range::SELECTION);
    EXPECT_EQ(selection.start, starts[1]);
    EXPECT_EQ(selection.end, Text().GetParagraphRange(starts[1]).end);
    dialog.GoToBookmark(9);
    EXPECT_EQ(Text().GetRange(sv::textinterface::range::SELECTION).start, starts[1]);
    EXPECT_EQ(dialog.GetBookmarkCount(), 3);
}
