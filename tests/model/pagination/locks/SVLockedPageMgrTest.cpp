/*
 * Exercises the locked-page manager against a real paginated text: locking and unlocking, labels,
 * shifting run starts after edits, adjusting pages, revision sets and streaming. A lock stores one
 * run per page, and text edits reach the runs only through ShiftPageStarts, which the InsertLines
 * and Delete helpers call right after changing the text. Tests compare two views: Labels asks for
 * the label of each page now in the text, while StoredLabels reads just the runs. Page offsets
 * move with each edit, so they are fetched with PageStart when needed or saved on purpose
 * beforehand.
 */
#include "model/pagination/locks/SVLockedPageMgr.h"

#include "core/kernel/SVException.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/pagination/locks/LockedPagesTestText.h"
#include "model/pagination/locks/SVAdjustPageChooser.h"
#include "model/pagination/locks/SVLockedPageOwner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Inheriting the helper gives each TEST_F a new twelve-page text with its manager, reachable
// without a prefix. The table tests use plain TEST instead and build a LockedPagesText for each
// case, since a case changes its text.
class SVLockedPageMgrTest : public ::testing::Test, public LockedPagesText {};

using LabelList = std::vector<std::string>;

// Works on its own copy of the labels: it erases `replaced` entries from index `at`, then inserts
// the new ones there. With(Numbered(1, 12), 4, {"5-6"}, 2) drops "5" and "6" and gives 1 to 4,
// 5-6, 7 to 12. The sum of `at` and `replaced` must not exceed the list's size.
LabelList With(LabelList labels, std::size_t at, std::vector<std::string> inserted, std::size_t replaced = 0)
{
    labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(at),
                 labels.begin() + static_cast<std::ptrdiff_t>(at + replaced));
    labels.insert(labels.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
    return labels;
}


TEST_F(SVLockedPageMgrTest, TheFirstLockOfTwelvePagesNumbersThemOneToTwelve)
{
    ASSERT_EQ(Pages(), 12);
    EXPECT_FALSE(manager->HasLockedPages());
    EXPECT_EQ(manager->GetPageLabelAt(0, 1), "");
    EXPECT_EQ(manager->NextLockedPageStart(0, SVGenericRange<int>(0, text->GetTextSize())), -1);

    manager->LockPages();
    ASSERT_EQ(manager->GetRunCount(), 12);
    for (int page = 0; page < 12; ++page) {
        const SVPageRun run = manager->GetRun(page);
        EXPECT_EQ(run.GetStart(), PageStart(page));
        EXPECT_EQ(run.GetLevel(), 0);
        EXPECT_EQ(run.GetIndex(), page);
        // Without an owner there are no revision sets to ask for, and a first lock records -1.
        EXPECT_EQ(run.GetRevision(), -1);
    }
    EXPECT_EQ(StoredLabels(), Numbered(1, 12));
    EXPECT_EQ(Labels(), Numbered(1, 12));
    EXPECT_FALSE(manager->HasInsertedPages());

    // The text's own page labels come from the manager.
    EXPECT_EQ(text->GetPageLabel(4, 0), "5");
    EXPECT_EQ(text->PageLabelToIndex("5"), 4);
    EXPECT_LT(text->PageLabelToIndex("55"), 0);
}

TEST(SVLockedPageMgr, LabelsFollowTheTextAsItGrowsShrinksAndIsLockedAgain)
{
    // Each case starts from twelve pages of the first lock.
    const auto atPage5 = [](LockedPagesText& f, int pages) { f.InsertLines(f.PageStart(4), pages * f.linesPerPage); };
    struct Case {
        const char* name;
        std::function<void(LockedPagesText&)> steps;
        LabelList shown;
        LabelList stored;
    };
    // The two lists differ as long as a page has no run of its own. After one page's worth of
    // lines the text shows thirteen labels with 5A, but twelve are stored until the next lock. A
    // deletion changes both at once, because it folds the runs themselves.
    const std::vector<Case> cases = {
        {"a page's worth added to page 5 overflows onto 5A", [&](LockedPagesText& f) { atPage5(f, 1); },
         With(Numbered(1, 12), 5, {"5A"}), Numbered(1, 12)},
        {"two pages' worth gives 5A and 5B", [&](LockedPagesText& f) { atPage5(f, 2); },
         With(Numbered(1, 12), 5, {"5A", "5B"}), Numbered(1, 12)},
        {"locking again stores 5A", [&](LockedPagesText& f) { atPage5(f, 1); f.manager->LockPages(); },
         With(Numbered(1, 12), 5, {"5A"}), With(Numbered(1, 12), 5, {"5A"})},
        {"page 5 overflowing before 5A gives 5aA",
         [&](LockedPagesText& f) { atPage5(f, 1); f.manager->LockPages(); atPage5(f, 1); },
         With(Numbered(1, 12), 5, {"5aA", "5A"}), With(Numbered(1, 12), 5, {"5A"})},
        {"deleting page 6 leaves 5-6", [](LockedPagesText& f) { f.Delete(f.PageStart(5), f.PageStart(6)); },
         With(Numbered(1, 12), 4, {"5-6"}, 2), With(Numbered(1, 12), 4, {"5-6"}, 2)},
        {"unlocking the second lock keeps the first",
         [&](LockedPagesText& f) { atPage5(f, 1); f.manager->LockPages(); f.manager->UnlockPages(false); },
         With(Numbered(1, 12), 5, {"5A"}), Numbered(1, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LockedPagesText f;
        f.manager->LockPages();
        c.steps(f);
        EXPECT_EQ(f.Labels(), c.shown);
        EXPECT_EQ(f.StoredLabels(), c.stored);
    }
}

TEST_F(SVLockedPageMgrTest, AfterTwoLocksUnlockingWithoutAllRemovesOnlyTheLastLocksPages)
{
    manager->LockPages();
    InsertLines(PageStart(4), linesPerPage);
    manager->LockPages();
    ASSERT_EQ(manager->GetRunCount(), 13);
    const SVPageRun added = manager->GetRun(5);
    EXPECT_EQ(added.GetLevel(), 1);
    EXPECT_EQ(added.GetIndex(), 0);
    EXPECT_EQ(added.GetLabel(), "5A");
    EXPECT_TRUE(manager->HasInsertedPages());
    EXPECT_EQ(manager->GetMaxLevel(), 1);

    // With inserted pages present, this drops the runs of the highest level: 5A goes, and the
    // twelve level-0 runs remain.
    manager->UnlockPages(false);
    EXPECT_EQ(manager->GetRunCount(), 12);
    EXPECT_FALSE(manager->HasInsertedPages());
    // Without inserted pages the same call unlocks everything.
    manager->UnlockPages(false);
    EXPECT_FALSE(manager->HasLockedPages());
}

TEST_F(SVLockedPageMgrTest, ALaterLockNumbersANewLastPageAfterTheHighestFirstLockIndex)
{
    manager->LockPages();
    InsertLines(PageStart(4), linesPerPage);
    manager->LockPages(); // 5A: index 0 of level 1
    // The text grows by a page at its end: the new last page is 13, whatever the inserted
    // pages' indexes are.
    InsertLines(text->GetTextSize(), linesPerPage);
    // The highest level-0 index is 11, so the new last page gets index 12 and label 13; a plain
    // count of the runs would give 13 and 14.
    manager->LockPages();
    ASSERT_EQ(manager->GetRunCount(), 14);
    EXPECT_EQ(manager->GetRun(13).GetLevel(), 0);
    EXPECT_EQ(manager->GetRun(13).GetIndex(), 12);
    EXPECT_EQ(manager->GetRun(13).GetLabel(), "13");
}

TEST(SVLockedPageMgr, ShiftingStartsOverDeletionsThatSwallowRuns)
{
    const int line = LockedPagesText::kLineLength;
    struct Case {
        const char* name;
        // The range is worked out by a function because its offsets exist only once the case's own
        // text has been built and paginated.
        std::function<std::pair<int, int>(LockedPagesText&)> range;
        LabelList labels;
    };
    // The last run inside a deleted range moves to the deletion point, and the ones before it fold
    // into the preceding page. Deleting from page 3 into page 5 thus keeps run 5 and merges 4 into
    // 3. When pages 3 to 5 go whole, run 6 already begins at that point, so all three fold into
    // page 2. At the end of the text no later page is left, and 12 folds into 11.
    const std::vector<Case> cases = {
        {"pages 3 to 5 deleted whole fold into page 2",
         [](LockedPagesText& f) { return std::make_pair(f.PageStart(2), f.PageStart(5)); },
         With(Numbered(1, 12), 1, {"2-5"}, 4)},
        {"a deletion from inside page 3 into page 5",
         [line](LockedPagesText& f) { return std::make_pair(f.PageStart(2) + 2 * line, f.PageStart(4) + 2 * line); },
         With(Numbered(1, 12), 2, {"3-4"}, 2)},
        {"the whole last page", [](LockedPagesText& f) { return std::make_pair(f.PageStart(11) - 1, f.text->GetTextSize()); },
         With(Numbered(1, 12), 10, {"11-12"}, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LockedPagesText f;
        f.manager->LockPages();
        const auto [from, to] = c.range(f);
        f.Delete(from, to);
        const std::vector<SVPageRun>& runs = f.manager->GetRuns();
        for (std::size_t k = 0; k < runs.size(); ++k) {
            // No run lies inside the deleted range's old place other than at its start, and
            // the runs stay ordered.
            if (k > 0) {
                EXPECT_LT(runs[k - 1].GetStart(), runs[k].GetStart());
            }
            EXPECT_LE(runs[k].GetStart(), f.text->GetTextSize());
        }
        std::vector<std::string> stored;
        for (const SVPageRun& run : runs)
            stored.push_back(run.GetLabel());
        EXPECT_EQ(stored, c.labels);
        std::int64_t merged = 0;
        for (const SVPageRun& run : runs)
            merged += run.GetMergedPages();
        // Folding must not lose pages: runs plus merged pages stay at twelve. For "2-5" that is
        // nine runs and three merged pages.
        EXPECT_EQ(merged + static_cast<std::int64_t>(runs.size()), 12);
    }
}

TEST_F(SVLockedPageMgrTest, ARunSwallowedByADeletionLandsOnTheDeletionPoint)
{
    manager->LockPages();
    const int from = PageStart(2) + 2 * kLineLength;
    // Saved before the deletion, which moves the start of page 4 to the deletion point.
    const int page4 = PageStart(3);
    Delete(from, page4 + kLineLength);
    EXPECT_TRUE(manager->IsPageStartAt(from));
    // Page 4's run is the only one in the deleted stretch, so it survives with its own label and
    // now starts two lines into what was page 3.
    EXPECT_EQ(manager->FindRunAt(from)->GetLabel(), "4");
    // An insertion at a run's own start leaves the run there; later runs move.
    const int page6 = manager->GetRun(5).GetStart();
    InsertLines(from, 1);
    EXPECT_TRUE(manager->IsPageStartAt(from));
    EXPECT_EQ(manager->GetRun(5).GetStart(), page6 + kLineLength);
}

TEST_F(SVLockedPageMgrTest, QueriesOverTheRuns)
{
    manager->LockPages();
    const int size = text->GetTextSize();
    const SVGenericRange<int> all(0, size);
    // The first run never counts as the next locked start.
    EXPECT_EQ(manager->NextLockedPageStart(-1, all), PageStart(1));
    EXPECT_EQ(manager->NextLockedPageStart(PageStart(1), all), PageStart(2));
    // A start must lie both behind the position and inside the range. This range opens one
    // character after the start of page 4, so page 5 is the first match.
    EXPECT_EQ(manager->NextLockedPageStart(0, SVGenericRange<int>(PageStart(3) + 1, size)), PageStart(4));
    // The end of the range is exclusive, so a range ending at the start of page 2 does not contain
    // it. The last query below ends one character after a start and does reach it.
    EXPECT_EQ(manager->NextLockedPageStart(0, SVGenericRange<int>(1, PageStart(1))), -1);
    EXPECT_EQ(manager->NextLockedPageStart(PageStart(11), all), -1);
    EXPECT_EQ(manager->NextLockedPageStart(0, SVRangeSpec(PageStart(1), PageStart(2) + 1)), PageStart(1));

    EXPECT_TRUE(manager->IsLockedPageStart(SVPositionSpec(PageStart(3))));
    EXPECT_FALSE(manager->IsLockedPageStart(SVPositionSpec(PageStart(3) + 1)));
    EXPECT_EQ(manager->FindRunAt(PageStart(3) + 1), nullptr);
    // An index outside the list gives a default run, so callers need no bounds check of their own.
    EXPECT_EQ(manager->GetRun(40), SVPageRun());
    EXPECT_TRUE(manager->HasLabel("12"));
    EXPECT_FALSE(manager->HasLabel("13"));
    EXPECT_EQ(manager->GetFirstPageNumber(), 1);
    EXPECT_EQ(manager->GetMaxIndex(), 11);
    EXPECT_EQ(manager->GetPageRevision(PageStart(3)), -1);
    EXPECT_EQ(manager->GetPageRevisionLevel(3), -1);

    EXPECT_EQ(manager->FindPageByLabel("7"), PageStart(6));
    // A label no page carries: the page before the first larger number.
    EXPECT_EQ(manager->FindPageByLabel("7B"), PageStart(6));
    EXPECT_LT(text->PageLabelToIndex("7B"), 0) << "the text answers only labels pages carry";

    // Pages the text grows into behind the last locked page continue its count.
    InsertLines(size, linesPerPage);
    EXPECT_EQ(Labels(), Numbered(1, 13));
    EXPECT_EQ(manager->GetRunCount(), 12);

    // The starting page of the header numbers the pages.
    text->GetHeaderMgr().SetStartingPage(9);
    // The header's starting page is one less than the first number: 9 makes the first page 10. The
    // page at index 12 has no run, so its label is computed as 10 + 12 = 22, while the page at
    // index 11 keeps its stored "12".
    EXPECT_EQ(manager->GetFirstPageNumber(), 10);
    EXPECT_EQ(text->GetPageLabel(11, 0), "12") << "stored labels stay";
    EXPECT_EQ(text->GetPageLabel(12, 0), "22") << "computed ones count from the new first page";
}

TEST_F(SVLockedPageMgrTest, SeveralRunsOnTheFirstPageShareACombinedLabel)
{
    // Runs read from a file may put two page starts on the text's first page.
    manager->SetLockedPages({SVPageRun(0, 0, 0, ""), SVPageRun(kLineLength, 1, 0, ""),
                             SVPageRun(PageStart(1), 2, 0, "")});
    // The empty labels are filled from the indexes, giving "1", "2" and "3". The third run begins
    // on the text's second page and stays out of the combined label.
    EXPECT_EQ(manager->GetPageLabelAt(kLineLength, 1), "1-2");
    // No run after the position: the run count closes the range.
    manager->SetLockedPages({SVPageRun(0, 0, 0, ""), SVPageRun(kLineLength, 1, 0, "")});
    EXPECT_EQ(manager->GetPageLabelAt(kLineLength + 1, 1), "1-2");
}

TEST_F(SVLockedPageMgrTest, DeleteKeysAtALockedPageStartAreRefused)
{
    manager->LockPages();
    const int page3 = PageStart(2);
    // kDelete removes the character before the caret and kFwdDelete the one after it. With the
    // caret at the start of page 3 and one before it, respectively, both would remove the return
    // that ends page 2. The start of the first page blocks nothing, nor does a key that does not
    // delete.
    const struct {
        std::uint32_t key;
        int caret;
        bool blocked;
    } cases[] = {
        {SVKey::kDelete, page3, true},      {SVKey::kFwdDelete, page3 - 1, true},
        {SVKey::kDelete, page3 + 1, false}, {SVKey::kFwdDelete, page3, false},
        {SVKey::kDelete, 0, false},         {'x', page3, false},
    };
    for (const auto& c : cases) {
        text->SetSelection(SVRangeSpec(c.caret, c.caret), false);
        EXPECT_EQ(manager->IsDeletionBlocked(SVKeyEvent(SVKey(c.key))), c.blocked) << c.key << " at " << c.caret;
    }
    // The refusal covers a bare caret only: a selection that spans the start of page 3 may be
    // deleted, and the runs are then folded by the shift.
    text->SetSelection(SVRangeSpec(page3 - 1, page3 + 1), false);
    EXPECT_FALSE(manager->IsDeletionBlocked(SVKeyEvent(SVKey(SVKey::kDelete))));
}

// Stands in for the user's choice: it returns the answer set beforehand and records the labels it
// was offered, so a test can check both sides of the exchange.
class ScriptedChooser : public SVAdjustPageChooser {
public:
    SVAdjustPageChoice answer;
    std::vector<std::string> shown;
    SVAdjustPageChoice ChoosePage(const std::vector<std::string>& labels) override
    {
        shown = labels;
        return answer;
    }
};

TEST_F(SVLockedPageMgrTest, AdjustPageMovesTheChosenRunToTheCaretButNeverTheFirstPage)
{
    manager->LockPages();
    const int caret = PageStart(4) + 3 * kLineLength;
    ScriptedChooser chooser;

    // The first value tells confirmed (0) from cancelled, the second is the chosen row. Either a
    // cancel or a missing row must leave the runs alone.
    chooser.answer = {1, -1}; // cancelled
    manager->AdjustPage(SVPositionSpec(caret), chooser);
    EXPECT_EQ(chooser.shown, (LabelList{"5", "6"}));
    EXPECT_EQ(manager->GetRun(5).GetStart(), PageStart(5));
    chooser.answer = {0, -1}; // confirmed without a row
    manager->AdjustPage(SVPositionSpec(caret), chooser);
    EXPECT_EQ(manager->GetRun(5).GetStart(), PageStart(5));

    // Row 1 of "5" and "6" is page 6, which is run 5; it moves back to the caret, three lines into
    // page 5.
    chooser.answer = {0, 1}; // page 6 begins at the caret
    manager->AdjustPage(SVPositionSpec(caret), chooser);
    EXPECT_EQ(manager->GetRun(5).GetStart(), caret);

    // Row 0 is page 1 here. Its run has to stay at offset 0, or the text before the caret would
    // belong to no run.
    chooser.answer = {0, 0};
    manager->AdjustPage(SVPositionSpec(kLineLength), chooser);
    EXPECT_EQ(chooser.shown, (LabelList{"1", "2"}));
    EXPECT_EQ(manager->GetRun(0).GetStart(), 0) << "the first page stays";
}

TEST_F(SVLockedPageMgrTest, RelockingAfterAPositionRenumbersTheLaterPages)
{
    manager->LockPages();
    InsertLines(PageStart(4), linesPerPage);
    // The pages behind page 4 are numbered anew, so the surplus from page 5 becomes page 6 and not
    // 5A, and the count ends at 13.
    manager->RelockPagesAfter(SVPositionSpec(PageStart(3)));
    ASSERT_EQ(manager->GetRunCount(), Pages());
    EXPECT_EQ(StoredLabels(), Numbered(1, 13));
    // The position lies one character into page 13: the label goes to the page that contains the
    // position, not just to an exact page start.
    manager->SetPageLabel(SVPositionSpec(PageStart(12) + 1), "X");
    EXPECT_EQ(manager->GetRun(12).GetLabel(), "X");
}

TEST_F(SVLockedPageMgrTest, APageBreakInsertedBetweenRunsTakesTheNextRunsIndex)
{
    manager->LockPages();
    const int at = PageStart(2) + kLineLength;
    // The break falls inside page 3. The new run takes index 3, held until now by page 4, and each
    // later run moves up by one, so the last goes from 11 to 12.
    manager->InsertPageBreak(SVPositionSpec(at));
    ASSERT_EQ(manager->GetRunCount(), 13);
    EXPECT_EQ(manager->GetRun(3).GetStart(), at);
    EXPECT_EQ(manager->GetRun(3).GetIndex(), 3);
    EXPECT_EQ(manager->GetRun(4).GetIndex(), 4);
    EXPECT_EQ(manager->GetRun(12).GetIndex(), 12);
    // Behind every run: a new level-0 page after the highest index.
    manager->InsertPageBreak(SVPositionSpec(text->GetTextSize()));
    EXPECT_EQ(manager->GetRun(13).GetIndex(), 13);
}

// Revision sets 0..2 with IDs 100, 101, 102; page text from the offset `marked` on carries the
// marks of level 2.
class RevisionOwner : public SVLockedPageOwner {
public:
    // Lies far beyond the end of these short texts, so no page counts as marked until a test sets
    // a real offset.
    int marked = 1 << 30;
    int closed = 0;
    void CloseDDsInEdit() override { ++closed; }
    int GetRevisionLevelInRange(const SVGenericRange<int>& range) const override
    {
        // The range's end is exclusive: a page that ends exactly at the marked offset carries no
        // marks.
        return range.end > marked ? 2 : -1;
    }
    int GetRevisionID(int listIndex) const override { return listIndex >= 0 && listIndex < 3 ? 100 + listIndex : -1; }
    int GetRevisionIndexOfID(int id) const override { return id >= 100 && id < 103 ? id - 100 : -1; }
};

TEST_F(SVLockedPageMgrTest, PagesAddedByALaterLockRememberTheirRevisionSet)
{
    RevisionOwner owner;
    // The manager holds a pointer to this local object and the fixture's manager outlives it,
    // which is why the owner is taken away again before the test ends.
    manager->SetOwner(&owner);
    manager->LockPages();
    EXPECT_EQ(owner.closed, 1);
    EXPECT_EQ(manager->GetPageRevisionLevel(3), -1);
    InsertLines(PageStart(4), linesPerPage);
    // Set after the insertion, since the offset has to be that of page 5A in the grown text.
    owner.marked = PageStart(5);
    EXPECT_EQ(manager->GetPageRevisionLevel(5), 2);
    EXPECT_EQ(manager->GetLockedPageIndex(5), 4) << "page 5A has no run of its own yet";
    manager->LockPages();
    // The run stores the ID of the revision set, not its place in the list: level 2 is stored as
    // 102. GetPageRevision turns it back into 2 through the owner, and gives -1 once there is
    // none.
    EXPECT_EQ(manager->GetRun(5).GetRevision(), 102);
    EXPECT_EQ(manager->GetRun(4).GetRevision(), -1) << "pages of the first lock keep none";
    EXPECT_EQ(manager->GetPageRevision(PageStart(5)), 2);
    EXPECT_EQ(manager->GetPageRevision(PageStart(4)), -1);
    EXPECT_EQ(manager->GetLockedPageIndex(5), 5);
    manager->SetOwner(nullptr);
    EXPECT_EQ(manager->GetPageRevision(PageStart(5)), -1);
}

TEST_F(SVLockedPageMgrTest, MergedPagesAreCountedInARangeUnlessItEndsOnTheMergedPage)
{
    manager->LockPages();
    Delete(PageStart(5), PageStart(7)); // pages 6 and 7 fold into page 5: "5-7"
    ASSERT_EQ(manager->GetRun(4).GetLabel(), "5-7");
    ASSERT_EQ(manager->GetRun(4).GetMergedPages(), 2);
    const int size = text->GetTextSize();
    EXPECT_EQ(manager->CountMergedPages(SVGenericRange<int>(0, size)), 2);
    // This range ends inside page 5, the page that holds the merged ones, so they are left out.
    // The next range begins behind page 5 and has none to count.
    EXPECT_EQ(manager->CountMergedPages(SVGenericRange<int>(0, PageStart(4) + 1)), 0);
    EXPECT_EQ(manager->CountMergedPages(SVGenericRange<int>(PageStart(5), size)), 0);
}

TEST(SVLockedPageMgrLabels, CombineLabels)
{
    // The result keeps the first page of the left label and the last page of the right one, so
    // ranges never nest: "5" with "6-9" gives "5-9".
    EXPECT_EQ(SVLockedPageMgr::CombineLabels("5", "6"), "5-6");
    EXPECT_EQ(SVLockedPageMgr::CombineLabels("5-6", "7"), "5-7");
    EXPECT_EQ(SVLockedPageMgr::CombineLabels("5", "6-9"), "5-9");
}

// ---- streams ----

SVMemObject WrittenRuns(const SVStreamObject& object)
{
    SVMemObject block;
    SVOStream out(block);
    out.WriteObject(object);
    return block;
}

TEST_F(SVLockedPageMgrTest, RunsWrittenAndReadBackAreEqualAndTheTerminatorNeverSurvives)
{
    manager->LockPages();
    InsertLines(PageStart(4), linesPerPage);
    manager->LockPages();
    SVMemObject block = WrittenRuns(*manager);

    // The copy is built on the same text, so the offsets it reads are valid page starts there.
    SVLockedPageMgr copy(*text);
    SVIStream in(block);
    in.ReadObject(copy);
    // The writer closes a list that is not empty with a terminator. Equal counts show that the
    // reader did not keep it as a run.
    ASSERT_EQ(copy.GetRunCount(), manager->GetRunCount());
    for (int k = 0; k < copy.GetRunCount(); ++k) {
        EXPECT_EQ(copy.GetRun(k).GetStart(), manager->GetRun(k).GetStart());
        EXPECT_EQ(copy.GetRun(k).GetLevel(), manager->GetRun(k).GetLevel());
        EXPECT_EQ(copy.GetRun(k).GetIndex(), manager->GetRun(k).GetIndex());
        EXPECT_EQ(copy.GetRun(k).GetLabel(), manager->GetRun(k).GetLabel());
    }
    // The same bytes again.
    const SVMemObject again = WrittenRuns(copy);
    // Comparing the bytes of a second write also covers stored fields that the loop above does not
    // look at.
    EXPECT_EQ(again.GetSize(), block.GetSize());
    EXPECT_EQ(std::memcmp(again.GetData(), block.GetData(), static_cast<std::size_t>(block.GetSize())), 0);

    // An empty list writes no terminator: a count of 0.
    SVLockedPageMgr empty(*text);
    SVMemObject none = WrittenRuns(empty);
    SVIStream emptyIn(none);
    int length = 0;
    int count = -1;
    // Reads the raw values instead of a manager: the object's length comes first, then the count.
    emptyIn.ReadInt(length).ReadInt(count);
    EXPECT_EQ(count, 0);
}

TEST_F(SVLockedPageMgrTest, RunsFromAFileAreCleanedBeforeUse)
{
    const int size = text->GetTextSize();
    // Of the seven runs, those at -1, behind the end of the text and at the terminator's start are
    // dropped; the other four are sorted by start. The level of 1000000 and the index of 1 << 30
    // are cut to their limits, and empty labels are filled in.
    manager->SetLockedPages({SVPageRun(PageStart(2), 2, 0, ""), SVPageRun(-1, 9, 0, "gone"),
                             SVPageRun(size + 1, 9, 0, "past the end"), SVPageRun(0, 0, 0, ""),
                             SVPageRun(SVPageRun::kTerminatorStart, -1, -1, ""),
                             SVPageRun(PageStart(1), 1, 1000000, ""), SVPageRun(PageStart(3), 1 << 30, 0, "")});
    ASSERT_EQ(manager->GetRunCount(), 4);
    EXPECT_EQ(manager->GetRun(0).GetStart(), 0);
    EXPECT_EQ(manager->GetRun(1).GetStart(), PageStart(1));
    EXPECT_EQ(manager->GetRun(1).GetLevel(), SVLockedPageMgr::kMaxLevel);
    EXPECT_EQ(manager->GetRun(3).GetIndex(), SVLockedPageMgr::kMaxIndex);
    for (const SVPageRun& run : manager->GetRuns())
        EXPECT_FALSE(run.GetLabel().empty());
}

TEST_F(SVLockedPageMgrTest, HostileBytesLeaveTheRunsAsTheyWere)
{
    manager->LockPages();
    const std::vector<SVPageRun> before = manager->GetRuns();
    SVMemObject good = WrittenRuns(*manager);
    // Copies the first `count` bytes of a valid block, so the data is right up to the point where
    // it stops.
    const auto bytes = [&good](int count) {
        SVMemObject block;
        SVOStream out(block);
        out.WriteBytes(good.GetData(), count);
        return block;
    };
    // Builds a block with a chosen count: the length of 8 covers the count and the one value after
    // it, which is far too little for 1000 runs.
    const auto counted = [](int count) {
        SVMemObject block;
        SVOStream out(block);
        out.WriteInt(8).WriteInt(count).WriteInt(0);
        return block;
    };
    struct Case {
        const char* name;
        SVMemObject block;
    };
    std::vector<Case> cases;
    cases.push_back({"truncated in a run", bytes(good.GetSize() - 3)});
    cases.push_back({"truncated after the count", bytes(8)});
    cases.push_back({"negative count", counted(-1)});
    cases.push_back({"count past the end", counted(1000)});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVIStream in(c.block);
        EXPECT_THROW(in.ReadObject(*manager), SVException);
        // A failed read must change nothing, so the new runs may replace the old ones only after
        // the whole object has been read.
        EXPECT_EQ(manager->GetRuns(), before);
    }
}

} // namespace

namespace {

TEST(SVLockedPageMgrLookups, PagesFoundByHalvesAgreeWithThePageRangesOverManyBlocks)
{
    // Long enough to span several engine blocks; locked labels ask the page of every page start.
    LockedPagesText f(300);
    const gal_locked<galley_rec> doc(f.text->GetGalleyRef());
    // Stops the test if the text is too short to cross block borders, as the lookups below would
    // then prove little.
    ASSERT_GT(gal_get_memory_size(doc->text_blocks), 2);
    const int pages = f.Pages();
    ASSERT_EQ(pages, 300);
    for (int page = 0; page < pages; ++page) {
        const SVGenericRange<int> range = f.text->GetRange(SVPageRangeSpec(page));
        ASSERT_EQ(f.text->GetPageIndexAt(SVPositionSpec(range.start), 1), page);
        // The end of a page's range is already the start of the next page, so the page's last
        // character is at end - 1. Testing both edges catches a search that is off by one at
        // either side.
        ASSERT_EQ(f.text->GetPageIndexAt(SVPositionSpec(range.end - 1), 1), page);
    }
    f.manager->LockPages();
    EXPECT_EQ(f.Labels(), Numbered(1, 300));
}

} // namespace
