// The helpers the drawing files share: draw-mode rules, co_ordinate conversions, the caret around
// a draw, block access and the port swap of a draw.

#include "galley/memory/gal_frame.h"
#include "galley/render/gal_render_internal.h"

#include <algorithm>

namespace gal_render_internal {

int16_t procedure_mode(int16_t mode)
{
    if (mode == 1)
        return 2;
    if (erasing_mode(mode))
        return 3;
    if (notifying_mode(mode))
        return static_cast<int16_t>(mode - 6);
    return mode;
}

co_ordinate drawing_origin(const galley_rec* doc)
{
    return co_ordinate{doc->port.origin.v - doc->scroll_pos.v, doc->port.origin.h - doc->scroll_pos.h};
}

// The move comes before the scaling; to_document undoes the two in reverse order, so a change to
// one must be matched in the other.
rectangle to_window(const galley_rec* doc, const rectangle& rect, const co_ordinate& origin)
{
    rectangle out = rect;
    gal_offset_rect(&out, origin.h, origin.v);
    gal_scale_rect(&doc->scale, nullptr, &out);
    return out;
}

co_ordinate to_document(const galley_rec* doc, const co_ordinate& point, const co_ordinate& origin)
{
    co_ordinate out = point;
    // A zero factor has no inverse, so the point is then only moved.
    if (doc->scale.scale != 0) {
        // A negated factor divides by what the factor multiplies by.
        const scale_record inverse{doc->scale.origin, -doc->scale.scale};
        gal_scale_point(&inverse, nullptr, &out);
    }
    out.v -= origin.v;
    out.h -= origin.h;
    return out;
}

// The selection stays locked until the hook returns, as the hook is handed a pointer into it.
void send_cursor(galley_rec* doc, int16_t verb)
{
    if (!doc->hooks.cursor)
        return;
    gal_locked<t_select> points(doc->selection);
    doc->hooks.cursor(doc, points.get(), verb);
}

// Acts only for an insertion point, outside printing. The answer is true even without a cursor
// hook, and it is what show_selection_after_draw expects as hidden.
bool hide_caret(galley_rec* doc, int16_t mode)
{
    if (!hides_caret_mode(mode) || doc->select_count != 0 || (doc->attributes & gal_attr_printing))
        return false;
    send_cursor(doc, cursor_hide);
    return true;
}

void show_caret(galley_rec* doc)
{
    send_cursor(doc, cursor_show);
    send_cursor(doc, cursor_redraw);
}

bool redraws_highlight(const galley_rec* doc, int16_t mode)
{
    // An erasing redraw that must not paint the highlight empties the selection for its length.
    return hides_caret_mode(mode) && doc->select_count > 0 && !(doc->attributes & gal_attr_printing);
}

void show_selection_after_draw(galley_rec* doc, int16_t mode, bool hidden)
{
    if (hidden)
        show_caret(doc);
    else if (redraws_highlight(doc, mode))
        gal_show_selection(doc, cursor_redraw);
}

text_block* blocks_of(galley_rec* doc) { return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false)); }

int64_t block_count(const galley_rec* doc) { return gal_get_memory_size(doc->text_blocks); }

// The list holds one record more than the block has segments, so the record after the last segment
// can be read for its end offset.
point_start* segments_of(const text_block* block)
{
    return static_cast<point_start*>(gal_get_memory_record(block->lines, 0, false));
}

const char16_t* block_text(galley_rec* doc, text_block* block)
{
    // The hook runs on every call and before the text is tested, since it may be what fills
    // block->text.
    if (doc->hooks.load_block)
        doc->hooks.load_block(doc, block);
    if (!block->text || gal_get_memory_size(block->text) == 0)
        return nullptr;
    return static_cast<const char16_t*>(gal_get_memory_record(block->text, 0, false));
}

// Halves towards the first block that ends past the offset, so a boundary belongs to the block
// after it. With blocks ending at 10, 20 and 30, offset 10 gives block 1, while offset 30 gives
// block 2 because the search cannot leave the last block.
int64_t block_index_at(galley_rec* doc, int64_t offset)
{
    const int64_t count = block_count(doc);
    const text_block* blocks = blocks_of(doc);
    int64_t low = 0;
    int64_t high = count - 1;
    while (low < high) {
        const int64_t middle = (low + high) / 2;
        if (blocks[middle].end <= offset)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Callers must test for a block of -1, which is the answer when the block that holds the offset
// has no visible segment.
segment_place segment_holding(galley_rec* doc, int64_t offset)
{
    segment_place found;
    const int64_t count = block_count(doc);
    for (int64_t b = block_index_at(doc, offset); b < count; ++b) {
        text_block* block = &blocks_of(doc)[b];
        gal_build_lines(doc, block, nullptr, false);
        const int64_t segments = gal_get_memory_size(block->lines) - 1;
        const point_start* lines = segments_of(block);
        // The segments start in text order: the first whose text reaches past the offset is
        // found by halving, then the first visible one from there holds it.
        const point_start* reaching = std::partition_point(lines, lines + std::max<int64_t>(segments, 0),
                                                           [&](const point_start& segment) {
            // Reads the following record as this segment's end, which the closing record makes
            // valid for the last one. In a block beginning at 100 with starts 0, 40 and 70, offset
            // 140 passes the first segment, which ends at 140, and stops at the second.
            return block->begin + (&segment)[1].offset <= offset;
        });
        for (int64_t i = reaching - lines; i < segments; ++i) {
            if (!(lines[i].flags & gal_seg_hidden))
                return {b, i};
        }
        // None does: the last visible segment of the block, if any, holds the text end.
        for (int64_t i = (reaching - lines) - 1; i >= 0; --i) {
            if (!(lines[i].flags & gal_seg_hidden)) {
                found = {b, i};
                break;
            }
        }
        // A block reaching past the offset settles the search, even when nothing visible was found
        // in it.
        if (block->end > offset)
            break;
    }
    return found;
}

// A null port, or the document's own, leaves everything in place. Otherwise the given record is
// copied in, so changes made to doc->port during the scope do not reach the caller's port.
port_swap::port_swap(galley_rec* doc, const gal_port* port)
    : mDoc(doc), mSaved(doc->port), mSwapped(port && port != &doc->port)
{
    if (mSwapped)
        doc->port = *port;
}

port_swap::~port_swap()
{
    // The whole record is put back, dropping whatever the draw changed in it.
    if (mSwapped)
        mDoc->port = mSaved;
}

// The two references are kept only so that the destructor can release them. The positions may be
// null, which users of get() test for, and the pointer must not outlive this object.
block_positions::block_positions(galley_rec* doc, text_block* block) : mDoc(doc)
{
    mPositions = gal_block_positions(doc, block, &mPositionsRef, &mClassesRef, nullptr);
}

block_positions::~block_positions() { gal_release_positions(mDoc, mPositionsRef, mClassesRef); }

} // namespace gal_render_internal
