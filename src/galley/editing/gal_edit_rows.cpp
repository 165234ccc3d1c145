// What an edit changed on the screen: the rows of the text block that holds it, before the edit
// and after, tell which rows must be drawn again and whether typed characters can be drawn where
// they stand.

#include "galley/editing/gal_edit_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>

using namespace gal_text_internal;

namespace {

constexpr int64_t class_control = 0x40;

const point_start* segments_of(const text_block* block)
{
    return static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
}

// Whether the text after a block stays where it was: the block ends at the same height of the
// same page, with the same kind of break.
bool same_end(const point_start& a, const point_start& b)
{
    return a.repeat == b.repeat && a.bounds.bot_right.v == b.bounds.bot_right.v && a.flags == b.flags;
}

} // namespace

namespace gal_edit_internal {

edit_rows::edit_rows(galley_rec* doc, int64_t offset) : mDoc(doc), mOffset(offset)
{
    mBlockCount = block_count(doc);
    const int64_t index = block_index_at(doc, offset);
    gal_build_lines(doc, block_at(doc, index), nullptr, false);
    const text_block* block = block_at(doc, index);
    mBlockBegin = block->begin;
    mLastSegment = block->last_segment;
    mRows = rows_of(block);
}

std::vector<edit_rows::row> edit_rows::rows_of(const text_block* block)
{
    std::vector<row> rows;
    const int64_t count = gal_get_memory_size(block->lines) - 1;
    const point_start* segments = segments_of(block);
    for (int64_t i = 0; i < count; ++i) {
        const point_start& segment = segments[i];
        if (rows.empty() || (segment.flags & gal_seg_line_start)) {
            if (!rows.empty())
                rows.back().end = block->begin + segment.offset;
            rows.push_back(row{block->begin + segment.offset, 0, segment.bounds.top_left.v, segment.bounds.bot_right.v,
                segment.repeat});
        } else {
            rows.back().top = std::min(rows.back().top, segment.bounds.top_left.v);
            rows.back().bottom = std::max(rows.back().bottom, segment.bounds.bot_right.v);
        }
    }
    if (!rows.empty())
        rows.back().end = block->end;
    return rows;
}

int64_t edit_rows::moved(int64_t value, int64_t amount) const
{
    if (amount >= 0)
        return value > mOffset ? value + amount : value;
    return value > mOffset ? std::max(mOffset, value + amount) : value;
}

gal_draw_info edit_rows::changes(int64_t amount)
{
    gal_draw_info info{};
    info.line_delta = -1;
    info.last = mDoc->text_size;
    const int64_t index = block_index_at(mDoc, std::min(mOffset, mDoc->text_size));
    text_block* block = block_at(mDoc, index);
    if (block_count(mDoc) != mBlockCount || block->begin != mBlockBegin || mRows.empty()) {
        // The blocks were split or merged: everything from the block on.
        info.first = std::min(block->begin, mBlockBegin);
        return info;
    }
    gal_build_lines(mDoc, block, nullptr, false);
    block = block_at(mDoc, index);
    const std::vector<row> now = rows_of(block);
    if (now.empty()) {
        info.first = block->begin;
        return info;
    }
    std::vector<row> before = mRows;
    for (size_t i = 0; i < before.size(); ++i) {
        before[i].start = moved(before[i].start, amount);
        // The block's end moves with every edit inside it.
        before[i].end = i + 1 == before.size() ? mRows[i].end + amount : moved(before[i].end, amount);
    }

    // The row holding the edit, and the rows that kept their place at either side of it.
    size_t edited = 0;
    while (edited + 1 < now.size() && now[edited + 1].start <= mOffset)
        ++edited;
    const size_t shorter = std::min(now.size(), before.size());
    size_t same_front = 0;
    while (same_front < shorter && now[same_front] == before[same_front])
        ++same_front;
    size_t same_back = 0;
    while (same_back < shorter - same_front && now[now.size() - 1 - same_back] == before[before.size() - 1 - same_back])
        ++same_back;
    // The rows between the unchanged ones moved or changed; the edited row changed in any case.
    const bool moved_rows = same_front + same_back < now.size();
    const size_t first = moved_rows ? std::min(same_front, edited) : edited;
    const size_t last = moved_rows ? std::max(now.size() - same_back - 1, edited) : edited;
    info.first = now[first].start;

    const bool later_moved = !same_end(block->last_segment, mLastSegment);
    // The draw takes the rows that hold first..last: the last row's end starts the next one.
    if (!later_moved)
        info.last = std::max(now[last].start, now[last].end - 1);
    if (later_moved || now.size() != before.size() || first != edited || last != edited)
        return info;
    info.line_delta = 0;

    // Typed characters that end the drawn text of their row are drawn where they stand: after them
    // the row holds at most the control character that ends it, which is never drawn.
    const int64_t typed_end = mOffset + amount;
    const int64_t after = now[edited].end - typed_end;
    if (amount > 0 && (after == 0 || (after == 1 && [&] {
            walk_scope walk(mDoc, typed_end, false);
            return char_class_at(mDoc, walk.get(), typed_end, class_control) != 0;
        }())))
        info.flags |= gal_info_in_place;
    return info;
}

} // namespace gal_edit_internal
