// The blocks after an edited one that end up where they stood: taken back instead of being laid
// out again, which they would be to the same lines.

#include "galley/layout/gal_settled_blocks.h"

#include <cstring>

namespace {

constexpr uint16_t settle_pending = gal_block_rebuild | gal_block_moved | gal_block_rebuild_all | gal_block_offsets_only;

text_block* settle_blocks_of(galley_rec* doc) { return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false)); }

int64_t settle_segment_count(const text_block& block) { return block.lines ? gal_get_memory_size(block.lines) - 1 : 0; }

// A sum of the block's line records, which tells whether a layout stored others.
uint64_t settle_lines_sum(const text_block& block)
{
    const int64_t count = settle_segment_count(block);
    if (count <= 0)
        return 0;
    const auto* words = static_cast<const uint64_t*>(gal_get_memory_record(block.lines, 0, false));
    const int64_t n = count * int64_t(sizeof(point_start) / sizeof(uint64_t));
    uint64_t sum = 0x9E3779B97F4A7C15ull;
    for (int64_t i = 0; i < n; ++i)
        sum = (sum ^ words[i]) * 0x100000001B3ull + (sum >> 29);
    return sum;
}

// The length a block had when its lines were stored. Edits since have moved the offsets of the
// stored lines after them, the end marker's too, but not the block's copy of its last segment:
// the difference of the two copies takes them back.
int64_t settle_laid_length(const text_block& block)
{
    const int64_t count = settle_segment_count(block);
    if (count <= 0)
        return -1;
    const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block.lines, 0, false));
    return int64_t(lines[count].offset) - (int64_t(lines[count - 1].offset) - int64_t(block.last_segment.offset));
}

// Whether two last segments are one, their offsets counted from the end of their block's text
// (an edit before the segment moves its offset).
bool settle_same_segment(point_start a, int64_t a_length, point_start b, int64_t b_length)
{
    if (a_length < 0 || b_length < 0 || a_length - a.offset != b_length - b.offset)
        return false;
    a.offset = b.offset = 0;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whether the paragraph at the offset keeps together with the ones next to it.
bool settle_keeps_together(galley_rec* doc, int64_t offset)
{
    const par_info* par = gal_par_info_at(doc, offset);
    if (!par)
        return true;
    const bool keep = (par->par_flags & gal_par_keep_together) != 0;
    gal_unlock_memory(doc->pars);
    return keep;
}

// Whether what a block leaves to the next one is no more than its last segment: it ends a
// paragraph that keeps with no next one, with no row going on into the next block.
bool settle_ends_plainly(galley_rec* doc, const text_block& block)
{
    return !(block.flags & (gal_block_continues | gal_block_hidden | settle_pending)) && (block.flags & gal_block_valid)
        && (block.last_segment.flags & gal_seg_par_end) && block.end > block.begin
        && !settle_keeps_together(doc, block.end - 1);
}

} // namespace

namespace gal_layout_internal {

settled_blocks::settled_blocks(galley_rec* doc, int64_t last) : mDoc(doc), mLast(last)
{
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    mCount = count;
    if (last < 0 || last + 1 >= count)
        return;
    const text_block* blocks = settle_blocks_of(doc);
    mLastFlags = blocks[last].flags;
    mLastSegment = blocks[last].last_segment;
    mLastLength = settle_laid_length(blocks[last]);
    for (int64_t i = last + 1; i < count; ++i) {
        const text_block& block = blocks[i];
        if ((block.flags & settle_pending) || !(block.flags & gal_block_valid) || settle_segment_count(block) <= 0)
            break;
        mKept.push_back({block.flags, block.user_value, block.bounds, block.last_segment, block.lines, settle_segment_count(block),
            settle_lines_sum(block)});
    }
}

int64_t settled_blocks::settle()
{
    if (mKept.empty() || gal_get_memory_size(mDoc->text_blocks) != mCount)
        return 0;
    text_block* blocks = settle_blocks_of(mDoc);
    const text_block& edited = blocks[mLast];
    if ((mLastFlags & gal_block_continues) || !settle_same_segment(edited.last_segment, edited.end - edited.begin, mLastSegment, mLastLength))
        return 0;
    int64_t settled = 0;
    for (size_t k = 0; k < mKept.size(); ++k) {
        const int64_t i = mLast + 1 + int64_t(k);
        text_block& block = blocks[i];
        const kept& was = mKept[k];
        if (!settle_ends_plainly(mDoc, blocks[i - 1]))
            break;
        // Only flagged as moved since, its lines as they were.
        if (static_cast<uint16_t>(block.flags & ~gal_block_moved) != was.flags || block.user_value != was.user_value
            || block.lines != was.lines || settle_segment_count(block) != was.segments || settle_lines_sum(block) != was.sum)
            break;
        block.flags = was.flags;
        block.bounds = was.bounds;
        block.last_segment = was.last;
        ++settled;
    }
    return settled;
}

} // namespace gal_layout_internal
