#include "galley/layout/GalLayoutTestLines.h"
#include "galley/layout/gal_lines_until.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int64_t page_lines = 20;

int64_t until_measured = 0;

int64_t until_counting_measure(galley_rec* doc, gal_measure_state* state)
{
    ++until_measured;
    return gal_default_measure_line(doc, state);
}

// Repeating pages of 20 lines and blocks of several pages each.
void until_prepare(GalleyTestDocument& doc)
{
    doc->globals->block_limit = 3000;
    set_page(doc, page_lines * test_line_height, 2 * ten_chars, 24);
    std::u16string text;
    for (int i = 0; i < 200; ++i)
        text += i % 7 == 0 ? u"EXT. STREET - DAY\r" : u"He walks on and on, never looking back at the house.\r";
    doc.insert(text, 0);
    gal_normalise_blocks(doc.rec());
    lay_out(doc);
}

std::vector<point_start> stored_lines(const text_block& block)
{
    const auto* lines = galley_record<point_start>(block.lines);
    return std::vector<point_start>(lines, lines + gal_get_memory_size(block.lines) - 1);
}

bool same_segments(const point_start& a, const point_start& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

// A look into a block gives the lines its own layout then gives it, from its first line as far as
// the stop asked for, and measures little beyond it; the block keeps its lines, bounds and flags.
TEST(GalLinesUntilTest, LinesEqualTheBlocksOwnLayoutAsFarAsTheStop)
{
    enum class road { moved, edited, afresh };
    for (const road kind : {road::moved, road::edited, road::afresh}) {
        GalleyTestDocument doc(0, true);
        until_prepare(doc);
        ASSERT_GT(doc.block_count(), 4);
        const int64_t look = 2;
        if (kind == road::moved) {
            // Two more lines in the block before: the block moves and its lines land elsewhere.
            doc.insert(u"One more paragraph of words.\r", doc.block(look - 1)->begin + 5);
            gal_build_lines(doc.rec(), galley_record<text_block>(doc->text_blocks, look - 1), nullptr, false);
        } else if (kind == road::edited) {
            doc.insert(u"a few more words ", doc.block(look)->begin + 60);
        }
        text_block* block = galley_record<text_block>(doc->text_blocks, look);
        uint16_t flags = block->flags;
        if (kind == road::afresh)
            flags = static_cast<uint16_t>((flags & ~gal_block_valid) | gal_block_rebuild);
        const text_block before = *block;
        const std::vector<point_start> kept = stored_lines(*block);
        const int64_t stop = doc.block(look - 1)->last_segment.repeat + 1;
        doc->hooks.measure_line = until_counting_measure;
        until_measured = 0;
        std::vector<point_start> out;
        ASSERT_TRUE(gal_lay_out_lines_until(doc.rec(), block, flags, stop, 3, out)) << int(kind);
        const int64_t measured = until_measured;
        doc->hooks.measure_line = gal_default_measure_line;

        block = galley_record<text_block>(doc->text_blocks, look);
        EXPECT_EQ(block->flags, before.flags) << int(kind);
        EXPECT_EQ(block->hold, before.hold) << int(kind);
        EXPECT_EQ(block->user_value, before.user_value) << int(kind);
        EXPECT_EQ(std::memcmp(&block->bounds, &before.bounds, sizeof before.bounds), 0) << int(kind);
        EXPECT_TRUE(same_segments(block->last_segment, before.last_segment)) << int(kind);
        const std::vector<point_start> still = stored_lines(*block);
        ASSERT_EQ(still.size(), kept.size()) << int(kind);
        for (size_t i = 0; i < kept.size(); ++i)
            ASSERT_TRUE(same_segments(still[i], kept[i])) << int(kind) << " segment " << i;

        // The stop is reached: three lines start on the page asked for, or a line lies past it.
        int64_t on_stop = 0;
        bool past = false;
        for (const point_start& line : out) {
            if (!(line.flags & gal_seg_line_start))
                continue;
            on_stop += line.repeat == stop ? 1 : 0;
            past = past || line.repeat > stop;
        }
        EXPECT_TRUE(on_stop >= 3 || past) << int(kind);
        EXPECT_LE(measured, 2 * page_lines + 4) << int(kind);

        // Laid out in its own turn under the same flags, the block's lines begin with those of the
        // look.
        block->flags = flags;
        lay_out(doc);
        const std::vector<point_start> own = stored_lines(*doc.block(look));
        ASSERT_GT(own.size(), out.size()) << int(kind);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_TRUE(same_segments(out[i], own[i])) << int(kind) << " segment " << i;
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

// Where the engine's post-layout procedure could move lines, or every line must be measured, the
// look refuses and the caller lays the block out.
TEST(GalLinesUntilTest, RefusesWherePostLayoutOrTheAreaDecides)
{
    enum class refusal { keep_together, lines_carried, exclusion, nothing_to_lay_out };
    for (const refusal kind : {refusal::keep_together, refusal::lines_carried, refusal::exclusion, refusal::nothing_to_lay_out}) {
        GalleyTestDocument doc(0, true);
        until_prepare(doc);
        uint16_t flags = static_cast<uint16_t>(doc.block(2)->flags | gal_block_moved);
        if (kind == refusal::keep_together) {
            par_info keep = doc.plain_par();
            keep.par_flags = 0x1;
            doc.format_pars_as(doc->text_size - 10, doc->text_size, keep);
        } else if (kind == refusal::lines_carried) {
            doc->doc_info.keep_lines_carried = 2;
        } else if (kind == refusal::exclusion) {
            const rectangle figure{{5 * test_line_height, 60}, {9 * test_line_height, 100}};
            gal_set_shape(doc->exclusion_area, &figure);
        } else {
            flags = gal_block_valid;
        }
        std::vector<point_start> out(1);
        EXPECT_FALSE(gal_lay_out_lines_until(doc.rec(), galley_record<text_block>(doc->text_blocks, 2), flags, 3, 5, out))
            << int(kind);
        EXPECT_TRUE(out.empty()) << int(kind);
    }
}
