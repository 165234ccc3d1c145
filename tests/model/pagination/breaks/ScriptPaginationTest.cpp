#include "model/pagination/breaks/PageBreakTestSupport.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/pagination/breaks/PageBreakPassJournal.h"
#include "model/pagination/breaks/ScriptPageBreakHooks.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using breakstest::Lines;
using breakstest::PageOf;
using breakstest::PageStarts;
using breakstest::Words;

namespace {

// A screenplay of scenes whose Action and Dialogue vary in length and carry sentence ends, long
// enough for about `pages` pages.
std::vector<ScriptRow> Screenplay(int pages)
{
    std::vector<ScriptRow> rows;
    int lines = 0;
    for (int i = 0; lines < pages * 54; ++i) {
        const int action = 1 + i % 5;
        const int speech = 1 + (i * 7) % 6;
        rows.push_back({"SH", "INT. HOUSE " + std::to_string(i) + " - DAY"});
        rows.push_back({"A", Words(action * 10 - 3, {action * 5, action * 10 - 5})});
        rows.push_back({"C", "JOHN"});
        rows.push_back({"D", Words(speech * 6 - 2, {speech * 3})});
        rows.push_back({"C", "MARY"});
        if (i % 3 == 0)
            rows.push_back({"P", "(quietly)"});
        rows.push_back({"D", Words(2 + i % 9, {1 + i % 9})});
        rows.push_back({"A", Words(4)});
        if (i % 4 == 1)
            rows.push_back({"T", "CUT TO:"});
        lines += 2 + 1 + action + 1 + 1 + speech + 1 + 1 + (i % 3 == 0 ? 1 : 0) + 1 + 1 + 1 + (i % 4 == 1 ? 2 : 0);
    }
    return rows;
}

// Long Action and Dialogue paragraphs full of sentence ends, about `pages` pages of them: most page
// breaks split one at a sentence end.
std::vector<ScriptRow> SentenceScreenplay(int pages)
{
    const auto sentences = [](int words, int every) {
        std::vector<int> ends;
        for (int i = every - 1; i < words; i += every)
            ends.push_back(i);
        return Words(words, ends);
    };
    std::vector<ScriptRow> rows;
    for (int i = 0, lines = 0; lines < pages * 54; ++i) {
        const int action = 4 + i % 6;
        const int speech = 3 + (i * 5) % 6;
        rows.push_back({"SH", "INT. ROOM " + std::to_string(i) + " - NIGHT"});
        rows.push_back({"A", sentences(action * 10 - 2, 7 + i % 3)});
        rows.push_back({"C", "ANNA"});
        rows.push_back({"D", sentences(speech * 6 - 1, 5 + i % 4)});
        lines += 2 + 1 + action + 1 + 1 + speech;
    }
    return rows;
}

// The element of each line's paragraph, from the rows (ASCII texts, one return between rows).
std::vector<std::string> LineElements(const std::vector<ScriptRow>& rows, const std::vector<breakstest::Line>& lines)
{
    std::vector<int> starts;
    int offset = 0;
    for (const ScriptRow& row : rows) {
        starts.push_back(offset);
        offset += static_cast<int>(row.text.size()) + 1;
    }
    std::vector<std::string> elements;
    std::size_t paragraph = 0;
    for (const breakstest::Line& line : lines) {
        while (paragraph + 1 < starts.size() && starts[paragraph + 1] <= line.offset)
            ++paragraph;
        elements.push_back(rows[paragraph].element);
    }
    return elements;
}

class ScriptPaginationTest : public breakstest::BreaksFixture {
protected:
    // The script of the rows whose paragraphs at the indexes ask for a new page: the flags set in
    // the update that builds the text, or in one after it.
    std::unique_ptr<ScriptBuilder> MakeWithNewPages(const std::vector<ScriptRow>& rows, const std::vector<int>& flagged,
        bool rules, bool duringBuild)
    {
        auto built = Make(duringBuild ? std::vector<ScriptRow>{{"G", "x"}} : rows, true, rules);
        SVSPText& text = built->Text();
        text.BeginUpdate();
        if (duringBuild)
            built->SetRows(rows);
        for (const int paragraph : flagged)
            text.SetParagraphDesc(SVParagraphDesc::OnlyNewPage(true), SVRangeSpec(built->ParagraphStart(paragraph)));
        text.EndUpdate(0);
        return built;
    }
};

TEST_F(ScriptPaginationTest, NoHeadingOrCueAloneAtAPageFoot)
{
    const std::vector<ScriptRow> rows = Screenplay(120);
    for (const bool sentences : {true, false}) {
        auto built = Make(rows, sentences);
        const std::vector<breakstest::Line> lines = Lines(built->Text());
        const std::vector<std::string> elements = LineElements(rows, lines);
        ASSERT_GE(lines.back().page, 110) << sentences;
        int footings = 0;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i + 1].page == lines[i].page)
                continue;
            ++footings;
            EXPECT_NE(elements[i], "SH") << "page " << lines[i].page << " sentences " << sentences;
            EXPECT_NE(elements[i], "C") << "page " << lines[i].page << " sentences " << sentences;
            EXPECT_NE(elements[i + 1], "T") << "page " << lines[i + 1].page << " sentences " << sentences;
        }
        EXPECT_EQ(footings, lines.back().page) << sentences;
        EXPECT_EQ(sv::breaks::GetKeptEngineBreakCount(), 0) << sentences;
    }
}

// The offset and page of every line.
std::vector<std::pair<int, int>> Placed(const std::vector<breakstest::Line>& lines)
{
    std::vector<std::pair<int, int>> placed;
    for (const breakstest::Line& line : lines)
        placed.emplace_back(line.offset, line.page);
    return placed;
}

// The sentence splits of a long screenplay re-wrap the split paragraph and move the lines after
// it to the end of its block: the lines do not depend on where the blocks end, which puts the
// splits at other places in their blocks.
TEST_F(ScriptPaginationTest, SentenceSplitsGiveTheSameLinesAtEveryBlockSize)
{
    const std::vector<ScriptRow> rows = Screenplay(120);
    std::vector<std::pair<int, int>> first;
    for (const int64_t limit : {int64_t(0), int64_t(1500), int64_t(4000)}) {
        auto built = Make({{"G", "x"}});
        engine_globals* globals = gal_locked<galley_rec>(built->Text().GetGalleyRef())->globals;
        const int64_t kept = globals->block_limit;
        const SVScopeGuard restore([globals, kept] { globals->block_limit = kept; });
        if (limit > 0)
            globals->block_limit = limit;
        built->Text().BeginUpdate();
        built->SetRows(rows);
        built->Text().EndUpdate(0);
        const std::vector<breakstest::Line> lines = Lines(built->Text());
        int splits = 0;
        for (std::size_t i = 1; i < lines.size(); ++i)
            splits += lines[i].page != lines[i - 1].page && !lines[i].paragraphStart ? 1 : 0;
        EXPECT_GT(splits, 3) << limit;
        EXPECT_GT(gal_get_memory_size(gal_locked<galley_rec>(built->Text().GetGalleyRef())->text_blocks), 10) << limit;
        if (first.empty())
            first = Placed(lines);
        else
            EXPECT_EQ(Placed(lines), first) << "block limit " << limit;
    }
}

// Editing a laid-out script and laying out the edited text from scratch give the same pages.
TEST_F(ScriptPaginationTest, EditedPaginationEqualsColdPagination)
{
    std::vector<ScriptRow> rows = Screenplay(30);
    for (const int road : {0, 1, 2}) {
        const bool sentences = road == 1;
        const bool rules = road > 0;
        auto edited = Make(rows, sentences, rules);
        SVSPText& text = edited->Text();
        const std::vector<int> before = PageStarts(text);
        ASSERT_GE(before.size(), 25u);
        // Into an Action paragraph on page 15, then out of one on page 20.
        std::vector<ScriptRow> changed = rows;
        int offset = 0;
        std::size_t typed = 0;
        std::size_t cut = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].element == "A" && rows[i].text.size() > 100) {
                if (!typed && offset > before[15])
                    typed = i;
                if (typed && !cut && offset > before[20])
                    cut = i;
            }
            offset += static_cast<int>(rows[i].text.size()) + 1;
        }
        ASSERT_TRUE(typed && cut);
        const std::string words = "Then again. A few more words go in here, and a sentence ends. ";
        changed[typed].text.insert(6, words);
        changed[cut].text.erase(12, 40);
        text.InsertText(words, SVRangeSpec(edited->ParagraphStart(static_cast<int>(typed)) + 6,
                                           edited->ParagraphStart(static_cast<int>(typed)) + 6), false, false);
        PageStarts(text);
        const int cutAt = edited->ParagraphStart(static_cast<int>(cut)) + 12;
        text.SetText(std::string(), SVRangeSpec(cutAt, cutAt + 40), false, false);
        auto cold = Make(changed, sentences, rules);
        EXPECT_EQ(edited->Dump(), cold->Dump());
        EXPECT_EQ(PageStarts(text), PageStarts(cold->Text())) << "road " << road;
    }
}

// The line starts, pages and paragraph starts of every line, to compare whole layouts.
std::vector<std::tuple<int, int, bool>> Layout(SVSPText& text)
{
    std::vector<std::tuple<int, int, bool>> layout;
    for (const breakstest::Line& line : Lines(text))
        layout.emplace_back(line.offset, line.page, line.paragraphStart);
    return layout;
}

// Typing, deleting and sentence ends put in near page breaks of a laid-out script, one batch of
// keys at a time: after each batch every line stands where a layout of the same rows from scratch
// puts it. The rule passes after most batches go on from a break the edit did not reach, on blocks
// of the engine's size and on small ones, with and without sentence splits and MORE/CONT'D bands.
// Backspace pressed `keys` times before `at` in the paragraph that starts at `paragraph`, each key
// laid out as a window lays it out; the row's text follows. Answers the caret after them.
int BackspaceKeys(SVSPText& text, std::string& row, int paragraph, int at, int keys)
{
    for (int key = 0; key < keys; ++key) {
        --at;
        row.erase(static_cast<std::size_t>(at), 1);
        text.SetText(std::string(), SVRangeSpec(paragraph + at, paragraph + at + 1), false, false);
        text.CountPages(0);
    }
    return at;
}

// `keys` characters of the phrase, from `from` on and round, typed key by key at `at`, each key
// laid out as a window lays it out; the row's text follows. Answers the caret after them.
int TypeKeys(SVSPText& text, std::string& row, int paragraph, int at, const std::string& phrase, std::size_t from,
             int keys)
{
    for (int key = 0; key < keys; ++key) {
        const std::string typed(1, phrase[(from + static_cast<std::size_t>(key)) % phrase.size()]);
        row.insert(static_cast<std::size_t>(at), typed);
        text.InsertText(typed, SVRangeSpec(paragraph + at, paragraph + at), false, false);
        text.CountPages(0);
        ++at;
    }
    return at;
}

TEST_F(ScriptPaginationTest, RandomEditsPaginateAsColdPagination)
{
    struct Road {
        bool sentences;
        bool bands;
        int64_t blockLimit; // 0: the engine's own
        unsigned seed;
    };
    const std::vector<ScriptRow> start = SentenceScreenplay(16);
    int restarts = 0;
    for (const Road road : {Road{true, false, 0, 11u}, Road{true, true, 1500, 23u}, Road{false, false, 0, 37u}}) {
        const auto make = [&](const std::vector<ScriptRow>& rows) {
            auto built = Make({{"G", "x"}}, road.sentences);
            for (int flag = 0; flag < 4; ++flag)
                built->Script().GetMoreContinued()->SetFlag(flag, road.bands);
            if (road.blockLimit > 0)
                gal_locked<galley_rec>(built->Text().GetGalleyRef())->globals->block_limit = road.blockLimit;
            built->Text().BeginUpdate();
            built->SetRows(rows);
            built->Text().EndUpdate(0);
            return built;
        };
        std::vector<ScriptRow> rows = start;
        auto edited = Make({{"G", "x"}});
        engine_globals* globals = gal_locked<galley_rec>(edited->Text().GetGalleyRef())->globals;
        const int64_t kept = globals->block_limit;
        const SVScopeGuard restore([globals, kept] { globals->block_limit = kept; });
        edited = make(rows);
        SVSPText& text = edited->Text();
        std::mt19937 random(road.seed);
        const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        for (int batch = 0; batch < 14; ++batch) {
            // A place a few lines either side of a page's first line, inside a paragraph.
            const std::vector<int> starts = PageStarts(text);
            ASSERT_GE(starts.size(), 12u);
            const int near = starts[static_cast<std::size_t>(pick(1, static_cast<int>(starts.size()) - 1))] + pick(-240, 120);
            std::size_t row = 0;
            while (row + 1 < rows.size() && edited->ParagraphStart(static_cast<int>(row + 1)) <= near)
                ++row;
            const int paragraph = edited->ParagraphStart(static_cast<int>(row));
            const int size = static_cast<int>(rows[row].text.size());
            int at = std::clamp(near - paragraph, 0, size);
            std::string trace = "batch " + std::to_string(batch) + " row " + std::to_string(row) + " at " + std::to_string(at);
            if (pick(0, 2) == 0) {
                // Backspace held down for a few characters up to a few words, the paragraph kept.
                const int keys = std::min(pick(1, 30), at);
                at = BackspaceKeys(text, rows[row].text, paragraph, at, keys);
                trace += " deleted " + std::to_string(keys);
            } else {
                // A few words typed key by key, each key laid out as a window lays it out.
                static const std::string kTyped = "Rain falls. It stops! Then wwwww wwwww ooooo wwwww. ";
                const int keys = pick(1, 24);
                const auto from = static_cast<std::size_t>(pick(0, static_cast<int>(kTyped.size()) - 1));
                at = TypeKeys(text, rows[row].text, paragraph, at, kTyped, from, keys);
                trace += " typed " + std::to_string(keys);
            }
            auto cold = make(rows);
            ASSERT_EQ(Layout(text), Layout(cold->Text())) << trace << " sentences " << road.sentences << " limit " << road.blockLimit;
        }
        EXPECT_EQ(edited->Dump(), make(rows)->Dump());
        restarts += text.GetPassJournal().GetRestartedPassCount();
    }
    EXPECT_GT(restarts, 10) << "edits go on from a break they did not reach";
}

// An edit in a change batch lays out the pages up to the edit and leaves the later ones for idle
// time. A page question meanwhile, and the idle layout, answer as a layout of the edited text
// from scratch does.
TEST_F(ScriptPaginationTest, PagesLeftForIdleTimeEqualColdPagination)
{
    const std::vector<ScriptRow> rows = Screenplay(30);
    std::size_t typed = 0;
    {
        auto laid = Make(rows);
        const std::vector<int> before = PageStarts(laid->Text());
        ASSERT_GE(before.size(), 25u);
        for (std::size_t i = 0; i < rows.size() && !typed; ++i)
            if (rows[i].element == "A" && rows[i].text.size() > 100 && laid->ParagraphStart(static_cast<int>(i)) > before[5])
                typed = i;
    }
    ASSERT_GT(typed, 0u);
    // More than a page of lines, so that the edited block's end moves: lines that only fill
    // what the page-break rules left empty at the feet of pages leave the block's end, and so
    // the later pages, where they were.
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "Then again. A few more words go in here, and a sentence ends. ";
    std::vector<ScriptRow> changed = rows;
    changed[typed].text.insert(6, words);
    auto cold = Make(changed);
    const std::vector<int> coldStarts = PageStarts(cold->Text());
    const int lastParagraph = cold->ParagraphStart(static_cast<int>(changed.size()) - 1);

    for (const bool idle : {false, true}) {
        auto edited = Make(rows);
        SVSPText& text = edited->Text();
        const int at = edited->ParagraphStart(static_cast<int>(typed)) + 6;
        text.BeginUpdate();
        text.InsertText(words, SVRangeSpec(at, at), false, false);
        text.EndUpdate(0);
        {
            const gal_locked<galley_rec> rec(text.GetGalleyRef());
            ASSERT_TRUE(gal_layout_pending(rec.get())) << "the pages after the edit wait";
        }
        if (idle) {
            text.Idle();
            const gal_locked<galley_rec> rec(text.GetGalleyRef());
            EXPECT_FALSE(gal_layout_pending(rec.get()));
        } else {
            // Questions about the last page before any idle time.
            EXPECT_EQ(text.GetPageIndexAt(SVPositionSpec(lastParagraph), 0), static_cast<int>(coldStarts.size()) - 1);
            EXPECT_EQ(text.CountPages(0), static_cast<int>(coldStarts.size()));
        }
        EXPECT_EQ(edited->Dump(), cold->Dump());
        EXPECT_EQ(PageStarts(text), coldStarts) << "idle " << idle;
    }
}


// Elements applied to paragraphs of a laid-out script, one paragraph given another element and its
// own back again and again, paginate as the changed rows do from scratch; idle time, which removes
// the paragraph formats the changes left unused, changes no page, and undoing every change gives
// the script's first pages back.
TEST_F(ScriptPaginationTest, AppliedElementsPaginateAsColdPagination)
{
    const std::vector<ScriptRow> rows = Screenplay(30);
    for (const bool sentences : {true, false}) {
        auto edited = Make(rows, sentences);
        SVSPText& text = edited->Text();
        SVUndoMgr undo;
        text.SetOwnerUndoMgr(&undo);
        const std::vector<int> before = PageStarts(text);
        ASSERT_GE(before.size(), 25u);
        // The first Action paragraph past the start of pages 5, 12 and 20.
        std::vector<std::size_t> targets;
        for (const int page : {5, 12, 20}) {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (rows[i].element == "A" && edited->ParagraphStart(static_cast<int>(i)) > before[static_cast<std::size_t>(page)]) {
                    targets.push_back(i);
                    break;
                }
            }
        }
        ASSERT_EQ(targets.size(), 3u);
        SVScript& script = edited->Script();
        const auto apply = [&](std::size_t paragraph, const char* element) {
            script.ApplyElement(edited->Element(element), SVRangeSpec(edited->ParagraphStart(static_cast<int>(paragraph))),
                                false, true, false, false);
        };
        std::vector<ScriptRow> changed = rows;
        for (int round = 0; round < 3; ++round) {
            apply(targets[0], "C");
            apply(targets[0], "A");
        }
        apply(targets[0], "C");
        changed[targets[0]].element = "C";
        apply(targets[1], "D");
        changed[targets[1]].element = "D";
        apply(targets[2], "T");
        apply(targets[2], "G");
        changed[targets[2]].element = "G";

        auto cold = Make(changed, sentences);
        const std::vector<int> coldStarts = PageStarts(cold->Text());
        EXPECT_EQ(edited->Dump(), cold->Dump()) << "sentences " << sentences;
        EXPECT_EQ(PageStarts(text), coldStarts) << "sentences " << sentences;
        text.Idle();
        EXPECT_EQ(PageStarts(text), coldStarts) << "after idle, sentences " << sentences;
        {
            const gal_locked<galley_rec> rec(text.GetGalleyRef());
            int unused = 0;
            for (int64_t i = 0; i < gal_get_memory_size(rec->pars); ++i)
                unused += static_cast<const par_info*>(gal_get_memory_record(rec->pars, i, false))->par_used_ctr == 0 ? 1 : 0;
            EXPECT_EQ(unused, 0) << "no unused paragraph format left after idle time";
        }
        while (undo.CanUndo())
            undo.Undo();
        auto start = Make(rows, sentences);
        EXPECT_EQ(edited->Dump(), start->Dump()) << "undone, sentences " << sentences;
        EXPECT_EQ(PageStarts(text), before) << "undone, sentences " << sentences;
    }
}

// An Action paragraph deep in a long script given Character and Action in turn: the rules read
// on into the next block without laying it out, and each time the pages equal those of the
// changed rows laid out from scratch, with and without sentence splits.
TEST_F(ScriptPaginationTest, ElementsAppliedOnPage60PaginateAsColdPagination)
{
    const std::vector<ScriptRow> rows = Screenplay(64);
    for (const bool sentences : {true, false}) {
        auto edited = Make(rows, sentences);
        SVSPText& text = edited->Text();
        const std::vector<int> before = PageStarts(text);
        ASSERT_GE(before.size(), 62u);
        std::size_t target = 0;
        for (std::size_t i = 0; i < rows.size() && !target; ++i)
            if (rows[i].element == "A" && rows[i].text.size() > 60 && edited->ParagraphStart(static_cast<int>(i)) > before[59])
                target = i;
        ASSERT_GT(target, 0u);
        std::vector<ScriptRow> changed = rows;
        changed[target].element = "C";
        auto cold = Make(changed, sentences);
        const std::vector<int> coldStarts = PageStarts(cold->Text());
        ASSERT_NE(coldStarts, before) << "the change moves later pages";
        SVScript& script = edited->Script();
        // The third change follows the second with the later pages still waiting for their layout.
        for (int round = 0; round < 4; ++round) {
            const bool character = round % 2 == 0;
            script.ApplyElement(edited->Element(character ? "C" : "A"), SVRangeSpec(edited->ParagraphStart(static_cast<int>(target))),
                                false, true, false, false);
            if (round != 1) {
                EXPECT_EQ(PageStarts(text), character ? coldStarts : before) << "round " << round << " sentences " << sentences;
            }
        }
        EXPECT_EQ(edited->Dump(), Make(rows, sentences)->Dump()) << "sentences " << sentences;
    }
}

// The rules' look across a block boundary, into a block whose lines still lie where they were
// before the edit above it, reads the lines that block's own layout then gives it, and leaves its
// stored lines as they were.
TEST_F(ScriptPaginationTest, ALookIntoAMovedBlockReadsTheLinesItsLayoutGives)
{
    const std::vector<ScriptRow> rows = Screenplay(30);
    for (const bool sentences : {true, false}) {
        auto edited = Make(rows, sentences);
        SVSPText& text = edited->Text();
        PageStarts(text);
        const int64_t look = 2;
        std::size_t typed = 0;
        {
            const gal_locked<galley_rec> rec(text.GetGalleyRef());
            ASSERT_GT(gal_get_memory_size(rec->text_blocks), look + 1);
            const auto* block = static_cast<const text_block*>(gal_get_memory_record(rec->text_blocks, look - 1, false));
            for (std::size_t i = 0; i < rows.size() && !typed; ++i)
                if (rows[i].element == "A" && edited->ParagraphStart(static_cast<int>(i)) > block->begin)
                    typed = i;
        }
        ASSERT_GT(typed, 0u);
        const int at = edited->ParagraphStart(static_cast<int>(typed)) + 6;
        // Some seven lines more: the pages after the edit change.
        std::string words;
        for (int i = 0; i < 7; ++i)
            words += "Then again. A few more words go in here, and a sentence ends. ";
        text.BeginUpdate();
        text.InsertText(words, SVRangeSpec(at, at), false, false);
        text.EndUpdate(0);

        const gal_locked<galley_rec> rec(text.GetGalleyRef());
        const auto blockAt = [&](int64_t index) { return static_cast<text_block*>(gal_get_memory_record(rec->text_blocks, index, false)); };
        const auto linesOf = [](const text_block* block) {
            const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
            return std::vector<point_start>(lines, lines + gal_get_memory_size(block->lines) - 1);
        };
        // The fill starts on the last page of the block before: it reads on into the next one.
        const text_block* before = blockAt(look - 1);
        ASSERT_NE(blockAt(look)->flags & gal_block_moved, 0) << "the edit above leaves the block to move";
        const std::vector<point_start> stale = linesOf(blockAt(look));
        ASSERT_NE(stale.front().bounds.top_left.v, before->last_segment.bounds.bot_right.v) << "its lines lie elsewhere";
        std::int64_t start = -1;
        for (const point_start& line : linesOf(before))
            if ((line.flags & gal_seg_line_start) && line.repeat == before->last_segment.repeat && start < 0)
                start = before->begin + line.offset - 1;
        ASSERT_GE(start, before->begin);
        struct Entry {
            std::int64_t offset;
            std::int32_t flags;
            std::int32_t page;
            std::int32_t crossed;
            bool operator==(const Entry&) const = default;
        };
        const auto fill = [&] {
            PageBreakLineRing& ring = PageBreakLineRing::Shared();
            ring.Reset(&text, rec.get());
            EXPECT_TRUE(ring.Fill(blockAt(look - 1), start));
            std::vector<Entry> entries;
            for (int position = 0; position < PageBreakLineRing::kSize; ++position)
                entries.push_back({ring.GetOffset(position), ring.GetFlags(position), ring.GetPageNumber(position),
                                   ring.GetCrossedBlock(position)});
            return entries;
        };
        const uint16_t flags = blockAt(look)->flags;
        const std::vector<Entry> looked = fill();
        EXPECT_EQ(blockAt(look)->flags, flags);
        const std::vector<point_start> kept = linesOf(blockAt(look));
        ASSERT_EQ(kept.size(), stale.size());
        EXPECT_EQ(std::memcmp(kept.data(), stale.data(), kept.size() * sizeof(point_start)), 0) << "stored lines untouched";
        EXPECT_TRUE(std::any_of(looked.begin(), looked.end(), [](const Entry& e) { return e.crossed == 1; }));

        gal_build_lines(rec.get(), blockAt(look), nullptr, false);
        EXPECT_EQ(fill(), looked) << "sentences " << sentences;
    }
}

// A block boundary within five lines of a page break: the rules read the lines across it, and an
// edit in the later block alone lays the pages out as a fresh layout of the edited text does.
TEST_F(ScriptPaginationTest, BlockBoundaryNearAPageBreak)
{
    const std::vector<ScriptRow> rows = Screenplay(30);
    std::vector<int> paragraphStarts;
    int offset = 0;
    for (const ScriptRow& row : rows) {
        paragraphStarts.push_back(offset);
        offset += static_cast<int>(row.text.size()) + 1;
    }
    for (const bool sentences : {true, false}) {
        auto edited = Make(rows, sentences);
        SVSPText& text = edited->Text();
        const std::vector<breakstest::Line> lines = Lines(text);
        std::vector<int> blockStarts;
        {
            const gal_locked<galley_rec> rec(text.GetGalleyRef());
            for (int64_t b = 1; b < gal_get_memory_size(rec->text_blocks); ++b)
                blockStarts.push_back(int(static_cast<const text_block*>(gal_get_memory_record(rec->text_blocks, b, false))->begin));
        }
        // The first boundary whose line lies among the five lines on either side of a break.
        int boundary = -1;
        for (std::size_t i = 1; i < lines.size() && boundary < 0; ++i) {
            if (lines[i].page == lines[i - 1].page)
                continue;
            const std::size_t from = i >= 5 ? i - 5 : 0;
            const std::size_t to = std::min(lines.size(), i + 5);
            for (std::size_t k = from; k < to && boundary < 0; ++k)
                for (const int start : blockStarts)
                    if (lines[k].offset == start)
                        boundary = start;
        }
        ASSERT_GE(boundary, 0) << "no block boundary near a page break; sentences " << sentences;
        // Words typed into the first long Action paragraph of the later block.
        std::size_t typed = 0;
        for (std::size_t i = 0; i < rows.size() && !typed; ++i)
            if (paragraphStarts[i] >= boundary && rows[i].element == "A" && rows[i].text.size() > 100)
                typed = i;
        ASSERT_GT(typed, 0u);
        const std::string words = "So it goes. ";
        std::vector<ScriptRow> changed = rows;
        changed[typed].text.insert(6, words);
        const int at = paragraphStarts[typed] + 6;
        text.InsertText(words, SVRangeSpec(at, at), false, false);
        auto cold = Make(changed, sentences);
        EXPECT_EQ(PageStarts(text), PageStarts(cold->Text())) << "sentences " << sentences;
        const std::vector<breakstest::Line> after = Lines(text);
        const std::vector<std::string> elements = LineElements(changed, after);
        for (std::size_t i = 0; i + 1 < after.size(); ++i) {
            if (after[i + 1].page == after[i].page)
                continue;
            EXPECT_NE(elements[i], "SH") << "page " << after[i].page;
            EXPECT_NE(elements[i], "C") << "page " << after[i].page;
        }
    }
}


// Every laid-out segment of the text, hidden ones too: its offset, page, top, bottom and flags. A
// row cut by a block end is one segment, as it is one line: texts whose blocks end elsewhere
// compare alike.
std::vector<std::string> Segments(SVSPText& text)
{
    text.CountPages(0);
    struct Segment {
        int64_t offset;
        int64_t page;
        int64_t top;
        int64_t bottom;
        uint16_t flags;
    };
    std::vector<Segment> laid;
    const gal_locked<galley_rec> rec(text.GetGalleyRef());
    gal_build_all_lines(rec.get());
    const int64_t count = gal_get_memory_size(rec->text_blocks);
    for (int64_t b = 0; b < count; ++b) {
        const auto* block = static_cast<const text_block*>(gal_get_memory_record(rec->text_blocks, b, false));
        const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
        for (int64_t i = 0; i + 1 < gal_get_memory_size(block->lines); ++i) {
            const point_start& line = lines[i];
            if (i == 0 && !laid.empty() && !(line.flags & gal_seg_line_start) && laid.back().page == line.repeat
                && laid.back().top == line.bounds.top_left.v) {
                laid.back().flags |= line.flags;
                laid.back().bottom = std::max<int64_t>(laid.back().bottom, line.bounds.bot_right.v);
                continue;
            }
            laid.push_back({block->begin + line.offset, line.repeat, line.bounds.top_left.v, line.bounds.bot_right.v, line.flags});
        }
    }
    std::vector<std::string> segments;
    for (const Segment& segment : laid)
        segments.push_back(std::to_string(segment.offset) + " p" + std::to_string(segment.page) + " " + std::to_string(segment.top)
                           + "-" + std::to_string(segment.bottom) + " f" + std::to_string(segment.flags));
    return segments;
}

// Every block of the text laid out: its range, bounds, flags that say how it ends, line numbers
// and last segment.
std::vector<std::string> BlockStates(SVSPText& text)
{
    text.CountPages(0);
    std::vector<std::string> states;
    const gal_locked<galley_rec> rec(text.GetGalleyRef());
    gal_build_all_lines(rec.get());
    const int64_t count = gal_get_memory_size(rec->text_blocks);
    const auto rect = [](const rectangle& r) {
        return std::to_string(r.top_left.v) + "," + std::to_string(r.top_left.h) + "-" + std::to_string(r.bot_right.v) + ","
            + std::to_string(r.bot_right.h);
    };
    for (int64_t b = 0; b < count; ++b) {
        const auto* block = static_cast<const text_block*>(gal_get_memory_record(rec->text_blocks, b, false));
        const point_start& last = block->last_segment;
        states.push_back(std::to_string(block->begin) + "-" + std::to_string(block->end) + " " + rect(block->bounds) + " f"
                         + std::to_string(block->flags & (gal_block_valid | gal_block_continues | gal_block_hidden)) + " l"
                         + std::to_string(block->first_line) + "+" + std::to_string(block->line_count) + " last "
                         + std::to_string(last.offset) + " p" + std::to_string(last.repeat) + " " + rect(last.bounds) + " f"
                         + std::to_string(last.flags));
    }
    return states;
}

// The segments of the whole text laid out again from nothing.
std::vector<std::string> ColdSegments(SVSPText& text)
{
    text.CountPages(0);
    gal_invalidate_range(text.GetGalleyRef(), 0, gal_text_size(text.GetGalleyRef()));
    return Segments(text);
}

// Batches of random keys anywhere in a screenplay of small blocks, laid out as a window lays out
// each key: after each batch every segment (offset, page, top, bottom, flags) stands where a
// layout of the same rows from scratch puts it, with the same locked pages. The roads cross
// sentence splits of Dialogue and Action, MORE/CONT'D bands, the engine's least lines kept at a
// page end and carried to the next, and locked pages.
TEST_F(ScriptPaginationTest, KeysAnywhereLayOutAsAColdLayoutOfTheSameText)
{
    struct Road {
        bool sentences;
        bool bands;
        int64_t blockLimit;
        int keepLines; // the least lines of a paragraph left on a page and carried to the next
        bool locked;
        unsigned seed;
    };
    const std::vector<ScriptRow> start = Screenplay(24);
    for (const Road road : {Road{true, true, 1200, 0, false, 5u}, Road{true, false, 900, 2, false, 17u},
             Road{false, true, 1500, 0, true, 29u}, Road{true, true, 1000, 2, true, 41u}}) {
        SCOPED_TRACE("seed " + std::to_string(road.seed));
        const auto make = [&](const std::vector<ScriptRow>& rows, const std::vector<SVPageRun>* locks) {
            auto built = Make({{"G", "x"}}, road.sentences);
            for (int flag = 0; flag < 4; ++flag)
                built->Script().GetMoreContinued()->SetFlag(flag, road.bands);
            {
                const gal_locked<galley_rec> rec(built->Text().GetGalleyRef());
                rec->globals->block_limit = road.blockLimit;
                rec->doc_info.keep_lines_carried = road.keepLines;
                rec->doc_info.keep_lines_left = road.keepLines;
            }
            built->Text().BeginUpdate();
            built->SetRows(rows);
            built->Text().EndUpdate(0);
            if (locks) {
                built->Text().GetLockedPageMgr().SetLockedPages(*locks);
                gal_invalidate_range(built->Text().GetGalleyRef(), 0, gal_text_size(built->Text().GetGalleyRef()));
            }
            return built;
        };
        auto edited = Make({{"G", "x"}});
        engine_globals* globals = gal_locked<galley_rec>(edited->Text().GetGalleyRef())->globals;
        const int64_t kept = globals->block_limit;
        const SVScopeGuard restore([globals, kept] { globals->block_limit = kept; });
        std::vector<ScriptRow> rows = start;
        edited = make(rows, nullptr);
        SVSPText& text = edited->Text();
        ASSERT_GT(gal_get_memory_size(gal_locked<galley_rec>(text.GetGalleyRef())->text_blocks), 20);
        if (road.locked) {
            text.GetLockedPageMgr().LockPages();
            ASSERT_TRUE(text.HasLockedPages());
        }
        std::mt19937 random(road.seed);
        const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        for (int batch = 0; batch < 10; ++batch) {
            const std::size_t row = static_cast<std::size_t>(pick(0, static_cast<int>(rows.size()) - 1));
            const int paragraph = edited->ParagraphStart(static_cast<int>(row));
            const int size = static_cast<int>(rows[row].text.size());
            // Keys go in after a paragraph's first character: one typed before it takes the
            // style of the paragraph end before it, which the rows built afresh do not have.
            int at = pick(std::min(size, 1), size);
            std::string trace = "batch " + std::to_string(batch) + " row " + std::to_string(row) + " at " + std::to_string(at);
            if (pick(0, 2) == 0 && at > 0) {
                const int keys = std::min(pick(1, 12), at);
                at = BackspaceKeys(text, rows[row].text, paragraph, at, keys);
                trace += " deleted " + std::to_string(keys);
            } else {
                static const std::string kTyped = "So it goes. Then wwwww, ooooo! wwwww ";
                const int keys = pick(1, 16);
                const auto from = static_cast<std::size_t>(pick(0, static_cast<int>(kTyped.size()) - 1));
                at = TypeKeys(text, rows[row].text, paragraph, at, kTyped, from, keys);
                trace += " typed " + std::to_string(keys);
            }
            const std::vector<SVPageRun> locks = text.GetLockedPageMgr().GetRuns();
            auto cold = make(rows, road.locked ? &locks : nullptr);
            ASSERT_EQ(Segments(text), Segments(cold->Text())) << trace;
        }
        EXPECT_EQ(edited->Dump(), make(rows, nullptr)->Dump());
        // The blocks the keys left, taken back or laid out, stand as the same blocks laid out
        // again from nothing.
        const std::vector<std::string> blocks = BlockStates(text);
        gal_invalidate_range(text.GetGalleyRef(), 0, gal_text_size(text.GetGalleyRef()));
        EXPECT_EQ(BlockStates(text), blocks);
    }
}

// A key that leaves its block ending where it ended lays out no block after it: those keep
// their lines, flags and place, and the page count stays.
TEST_F(ScriptPaginationTest, AKeyInsideABlockLeavesTheBlocksAfterItAsTheyWere)
{
    auto built = Make({{"G", "x"}});
    SVSPText& text = built->Text();
    engine_globals* globals = gal_locked<galley_rec>(text.GetGalleyRef())->globals;
    const int64_t kept = globals->block_limit;
    const SVScopeGuard restore([globals, kept] { globals->block_limit = kept; });
    globals->block_limit = 1000;
    const std::vector<ScriptRow> rows = Screenplay(30);
    text.BeginUpdate();
    built->SetRows(rows);
    text.EndUpdate(0);
    const std::vector<std::string> before = Segments(text);
    const int pages = text.CountPages(0);
    // A one-line Action paragraph past the text's middle, typed into and taken back.
    const int middle = text.GetTextSize() / 2;
    std::size_t row = 0;
    while (row < rows.size()
        && (built->ParagraphStart(static_cast<int>(row)) < middle || rows[row].element != "A" || rows[row].text.size() > 30))
        ++row;
    ASSERT_LT(row, rows.size());
    const int at = built->ParagraphStart(static_cast<int>(row)) + 2;
    int64_t laidOut = 0;
    int64_t blocks = 0;
    for (const bool typing : {true, false}) {
        const int64_t count = gal_locked<galley_rec>(text.GetGalleyRef())->layout_count;
        if (typing)
            text.InsertText("x", SVRangeSpec(at, at), false, false);
        else
            text.SetText(std::string(), SVRangeSpec(at, at + 1), false, false);
        EXPECT_EQ(text.CountPages(0), pages);
        const gal_locked<galley_rec> rec(text.GetGalleyRef());
        blocks = gal_get_memory_size(rec->text_blocks);
        laidOut = std::max(laidOut, rec->layout_count - count);
        EXPECT_FALSE(gal_layout_pending(rec.get()));
    }
    ASSERT_GT(blocks, 40);
    EXPECT_LT(laidOut, blocks / 4) << "block layouts for one key";
    EXPECT_EQ(Segments(text), before);
}

// Hiding the outline and showing it again, and hiding and showing words by hand-set hidden styles
// inside paragraphs that keep visible text, lay out as a cold layout of the same state: a long
// outline paragraph and the hidden words both cross a page end.
TEST_F(ScriptPaginationTest, HiddenTextShownOrHiddenPaginatesAsAColdLayout)
{
    std::vector<ScriptRow> rows;
    int headings = 0;
    int longOutline = -1;
    for (const ScriptRow& row : Screenplay(30)) {
        if (row.element == "SH" && headings++ % 4 == 1) {
            if (headings == 22)
                longOutline = static_cast<int>(rows.size());
            rows.push_back({"O1", headings == 22 ? Words(400) : "THE HOUSE"});
        }
        rows.push_back(row);
    }
    ASSERT_GT(longOutline, 0);
    for (const bool sentences : {false, true}) {
        SCOPED_TRACE(sentences ? "sentences" : "no sentences");
        auto edited = Make(rows, sentences);
        SVSPText& text = edited->Text();
        const std::vector<std::string> shown = Segments(text);
        const std::vector<breakstest::Line> lines = Lines(text);
        const std::vector<int> shownStarts = PageStarts(text);
        const int outlineAt = edited->ParagraphStart(longOutline);
        const int outlineEnd = edited->ParagraphStart(longOutline + 1);
        ASSERT_NE(PageOf(text, outlineAt), PageOf(text, outlineEnd - 1)) << "the long outline crosses a page end";

        // The outline, through the script's own switch.
        text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
        const std::vector<std::string> hidden = Segments(text);
        auto cold = Make(rows, sentences);
        cold->Text().SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
        EXPECT_EQ(hidden, ColdSegments(cold->Text()));
        EXPECT_NE(PageStarts(text), shownStarts);
        text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
        EXPECT_EQ(Segments(text), shown);

        // Words hidden by hand inside paragraphs that keep visible text: in the middle of Action
        // paragraphs, and on both sides of the long outline's page end, the rest of which is
        // shown; the base switch leaves the styles as they are.
        const std::vector<std::string> elements = LineElements(rows, lines);
        std::vector<int> stretches;
        for (std::size_t i = 1; i < lines.size() && stretches.size() < 8; ++i)
            if (elements[i] == "A" && !lines[i].paragraphStart)
                stretches.push_back(lines[i].offset);
        for (const breakstest::Line& line : lines) {
            if (line.offset > outlineAt && line.offset < outlineEnd && line.page != PageOf(text, outlineAt)) {
                stretches.push_back(line.offset);
                break;
            }
        }
        ASSERT_EQ(stretches.size(), 9u);
        text.SetFontDesc(SVFontDesc::StylesOff(SVSPText::kHiddenStyleBit), SVRangeSpec(outlineAt, outlineEnd), false, false);
        for (const int at : stretches)
            text.SetFontDesc(SVFontDesc::StylesOn(SVSPText::kHiddenStyleBit), SVRangeSpec(at - 12, at + 12), false, false);
        const std::vector<std::string> styled = Segments(text);
        for (const SVGalleyHiddenText state : {SVGalleyHiddenText::kHide, SVGalleyHiddenText::kShow, SVGalleyHiddenText::kHide}) {
            text.SVMultiPageText::SetShouldDisplayHiddenText(state);
            const std::vector<std::string> incremental = Segments(text);
            EXPECT_EQ(incremental, ColdSegments(text)) << (state == SVGalleyHiddenText::kHide ? "hidden" : "shown");
            if (state == SVGalleyHiddenText::kShow) {
                EXPECT_EQ(incremental, styled);
            }
        }
    }
}

// A paragraph asking for a new page starts one wherever the page before it would have ended, and
// one that already starts a page (the first of the text) adds no empty page.
TEST_F(ScriptPaginationTest, AParagraphAskingForANewPageStartsOne)
{
    const std::vector<ScriptRow> rows = {{"SH", "INT. HALL - DAY"}, {"A", Words(12)}, {"SH", "EXT. YARD - NIGHT"},
        {"A", Words(8)}, {"SH", "INT. ROOF - DAY"}, {"A", Words(5)}};
    const std::vector<int> flagged = {0, 2, 4};
    for (const bool rules : {true, false}) {
        for (const bool duringBuild : {true, false}) {
            auto built = MakeWithNewPages(rows, flagged, rules, duringBuild);
            SVSPText& text = built->Text();
            const std::string road = std::string(rules ? "rules" : "engine") + (duringBuild ? ", set while built" : ", set after");
            for (std::size_t i = 0; i < flagged.size(); ++i)
                EXPECT_EQ(PageOf(text, built->ParagraphStart(flagged[i])), static_cast<int>(i)) << road << ", scene " << i;
            EXPECT_EQ(text.CountPages(0), 3) << road;
            EXPECT_EQ(PageStarts(text).size(), 3u) << road;
            // Taking the flags back puts the three scenes on one page again.
            text.BeginUpdate();
            for (const int paragraph : flagged)
                text.SetParagraphDesc(SVParagraphDesc::OnlyNewPage(false), SVRangeSpec(built->ParagraphStart(paragraph)));
            text.EndUpdate(0);
            EXPECT_EQ(text.CountPages(0), 1) << road;
        }
    }
}

// Over a long script, whose pages the rules and the blocks break too, every scene heading that
// asks for a new page starts one, whether the flags were set as the text was built or afterwards.
TEST_F(ScriptPaginationTest, NewPageHeadingsStartPagesThroughALongScript)
{
    const std::vector<ScriptRow> rows = Screenplay(40);
    std::vector<int> flagged;
    for (std::size_t i = 0, scene = 0; i < rows.size(); ++i)
        if (rows[i].element == "SH" && scene++ % 7 == 3)
            flagged.push_back(static_cast<int>(i));
    ASSERT_GT(flagged.size(), 5u);
    for (const bool rules : {true, false}) {
        std::vector<std::pair<int, int>> first;
        for (const bool duringBuild : {true, false}) {
            auto built = MakeWithNewPages(rows, flagged, rules, duringBuild);
            SVSPText& text = built->Text();
            const std::vector<int> starts = PageStarts(text);
            for (const int paragraph : flagged)
                EXPECT_NE(std::find(starts.begin(), starts.end(), built->ParagraphStart(paragraph)), starts.end())
                    << "paragraph " << paragraph << " rules " << rules << " during build " << duringBuild;
            const std::vector<std::pair<int, int>> placed = Placed(Lines(text));
            if (first.empty())
                first = placed;
            else
                EXPECT_EQ(placed, first) << "rules " << rules;
        }
    }
}

} // namespace
