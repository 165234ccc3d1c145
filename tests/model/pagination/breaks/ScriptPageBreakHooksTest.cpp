#include "model/pagination/breaks/PageBreakTestSupport.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "model/pagination/breaks/ScriptPageBreakHooks.h"
#include "model/pagination/locks/SVLockedPageMgr.h"

#include <string>
#include <vector>

using breakstest::AtLine;
using breakstest::PageStartInTail;
using breakstest::PageStarts;

namespace {

// Lays the whole text out anew (the hooks installed again with invalidation).
void RelayOut(SVSPText& text)
{
    gal_hook_table hooks{};
    gal_get_hooks(text.GetGalleyRef(), &hooks);
    gal_set_hooks(text.GetGalleyRef(), &hooks, true);
}

class ScriptPageBreakHooksTest : public breakstest::BreaksFixture {};

// Counts "Document was Paginated" from one sender.
class PaginatedCounter : public SVObserver {
public:
    explicit PaginatedCounter(SVSubject* sender) { SVNotificationCenter::GetInstance().AddObserver(this, "Document was Paginated", sender); }
    ~PaginatedCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    PaginatedCounter(const PaginatedCounter&) = delete;
    PaginatedCounter& operator=(const PaginatedCounter&) = delete;
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

TEST_F(ScriptPageBreakHooksTest, EachPaginationPostsOnceWithTheTextAsSender)
{
    auto built = Make(AtLine(40, {{"SH", "INT. HOUSE - DAY"}, {"A", breakstest::Words(200, {50, 120})}}));
    SVSPText& text = built->Text();
    PageStarts(text);
    PaginatedCounter counter(&text);
    // Typing into the paragraph that crosses the page lays one block out: one post, though the
    // rules place and re-wrap its lines several times.
    const int at = built->ParagraphStart(39) + 3;
    text.InsertText("x", SVRangeSpec(at, at), false, false);
    PageStarts(text);
    EXPECT_EQ(counter.count, 1);
    // Nothing to lay out: nothing posted.
    PageStarts(text);
    EXPECT_EQ(counter.count, 1);
    EXPECT_GE(text.GetFirstRepaginatedOffset(), 0);
}

TEST_F(ScriptPageBreakHooksTest, NewPageParagraphKeepsTheEngineBreak)
{
    int filler = 0;
    const std::vector<ScriptRow> rows = AtLine(53, {{"SH", "INT. HOUSE - DAY"}, {"A", "x"}}, &filler);
    for (const bool newPage : {false, true}) {
        auto built = Make(rows);
        if (newPage) {
            const int start = built->ParagraphStart(filler + 1);
            built->Text().SetParagraphDesc(SVParagraphDesc::OnlyNewPage(true), SVRangeSpec(start, start + 1));
        }
        EXPECT_EQ(PageStartInTail(*built, filler, 2), newPage ? "1@0" : "0@0") << newPage;
    }
}

TEST_F(ScriptPageBreakHooksTest, LockedPageStartStaysAtItsPageTop)
{
    int filler = 0;
    const std::vector<ScriptRow> rows = AtLine(53, {{"SH", "INT. HOUSE - DAY"}, {"A", "x"}, {"A", "y"}}, &filler);
    // Pages locked where the engine alone broke them: the rules then keep that break.
    auto built = Make(rows, true, false);
    SVSPText& text = built->Text();
    text.GetLockedPageMgr().LockPages();
    ASSERT_TRUE(text.HasLockedPages());
    text.SetApplyPageBreakRules(true);
    RelayOut(text);
    EXPECT_EQ(PageStartInTail(*built, filler, 3), "1@0");

    // Text before it gets shorter: the locked start still opens the second page.
    const int lockedStart = built->ParagraphStart(filler + 1);
    text.SetText(std::string(), SVRangeSpec(0, 6), false, false);
    RelayOut(text);
    const std::vector<int> starts = PageStarts(text);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[1], lockedStart - 6);
    EXPECT_EQ(breakstest::LinesOnPage(text, 0), 49);
    // The edit path's shift reaches the script's locked pages through the engine document.
    {
        const gal_locked<galley_rec> rec(text.GetGalleyRef());
        sv::breaks::ShiftLockedPagesOnEdit(rec.get(), 0, 10);
    }
    EXPECT_TRUE(text.GetLockedPageMgr().IsPageStartAt(lockedStart + 4));
}

TEST_F(ScriptPageBreakHooksTest, RingEntriesPastTheTextAreEmpty)
{
    int filler = 0;
    auto built = Make(AtLine(53, {{"SH", "INT. HOUSE - DAY"}, {"A", "x"}, {"?", "no element"}}, &filler), true, false);
    SVSPText& text = built->Text();
    PageStarts(text);
    const gal_locked<galley_rec> rec(text.GetGalleyRef());
    PageBreakLineRing& ring = PageBreakLineRing::Shared();
    ring.Reset(&text, rec.get());
    auto* block = static_cast<text_block*>(gal_get_memory_record(rec->text_blocks, 0, false));
    ASSERT_TRUE(ring.Fill(block, -1));
    EXPECT_EQ(ring.GetKind(4), 2);
    EXPECT_EQ(ring.GetKind(5), 3);
    EXPECT_EQ(ring.GetKind(6), 1); // a paragraph whose style matches no element counts as General
    for (int position = 7; position < PageBreakLineRing::kSize; ++position) {
        EXPECT_EQ(ring.GetOffset(position), -1) << position;
        EXPECT_EQ(ring.GetKind(position), 0) << position;
        EXPECT_TRUE(ring.IsParagraphStart(position)) << position;
    }
    // No second page break: the next fill fails.
    const std::int64_t next = ring.GetOffset(5);
    ring.Clear();
    EXPECT_FALSE(ring.Fill(block, next));
}

TEST_F(ScriptPageBreakHooksTest, HiddenLineTakesItsKindFromItsEnd)
{
    auto built = Make({{"SH", "INT. HOUSE - DAY"}, {"D", "Hello there."}});
    SVSPText& text = built->Text();
    PageStarts(text);
    const gal_locked<galley_rec> rec(text.GetGalleyRef());
    PageBreakLineRing& ring = PageBreakLineRing::Shared();
    const int dialogue = built->ParagraphStart(1);
    for (const bool hidden : {false, true}) {
        ring.Reset(&text, rec.get());
        ring.Push(0, static_cast<uint16_t>(gal_seg_line_start | gal_seg_par_start | (hidden ? gal_seg_hidden : 0)), 0, false);
        ring.Push(dialogue + 2, gal_seg_line_start, 0, false);
        EXPECT_EQ(ring.GetKind(8), hidden ? 6 : 2) << hidden;
        EXPECT_EQ(ring.GetKind(9), 6);
    }
    // A hidden last entry has no next one: the paragraph at the text's start.
    ring.Reset(&text, rec.get());
    ring.Push(dialogue, static_cast<uint16_t>(gal_seg_line_start | gal_seg_hidden), 0, false);
    EXPECT_EQ(ring.GetKind(9), 2);
}

TEST_F(ScriptPageBreakHooksTest, OptionChangeLaysTheScriptOutAgain)
{
    int filler = 0;
    const std::vector<ScriptRow> rows = AtLine(51, {{"A", breakstest::Words(31, {13})}, {"A", "x"}}, &filler);
    auto built = Make(rows, false);
    EXPECT_EQ(PageStartInTail(*built, filler, 2), "0@120");
    built->Text().SetBreakDialogueAndActionAtSentences(true);
    EXPECT_EQ(PageStartInTail(*built, filler, 2), "0@84");
    built->Text().SetBreakDialogueAndActionAtSentences(false);
    EXPECT_EQ(PageStartInTail(*built, filler, 2), "0@120");
}

} // namespace
