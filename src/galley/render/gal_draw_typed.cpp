// Drawing just-typed characters in place, without erasing or laying out their line again.

#include "galley/memory/gal_frame.h"
#include "galley/render/gal_render_internal.h"

#include <algorithm>

using namespace gal_render_internal;

namespace {

// Tested on the first typed character: one of this class rules out drawing in place.
constexpr int64_t class_continuation = 0x1000;
// Tested on the last typed character, with the same effect.
constexpr int64_t class_break = 0x800;

} // namespace

// Draws the characters only if they lie in one visible segment and neither class test objects.
// Otherwise no text is drawn, but the cursor is still sent and the port released.
void gal_draw_typed(memory_ref doc_ref, int64_t offset, int64_t count)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    if (!(doc->state & gal_state_port_set) || count <= 0 || offset < 0 || offset + count > doc->text_size)
        return;
    gal_prepare_port(doc, nullptr, nullptr, 0);
    const int64_t index = block_index_at(doc, offset);
    text_block* block = &blocks_of(doc)[index];
    gal_build_lines(doc, block, nullptr, false);
    const char16_t* text = block_text(doc, block);
    const int64_t relative = offset - block->begin;
    // The last entry only closes the last segment, so it is not counted.
    const int64_t segments = gal_get_memory_size(block->lines) - 1;
    const point_start* lines = segments_of(block);
    int64_t found = -1;
    for (int64_t i = 0; i < segments; ++i)
        if (!(lines[i].flags & gal_seg_hidden) && lines[i].offset <= relative && lines[i + 1].offset >= relative + count) {
            // The segment must hold the whole run: one from 10 to 20 accepts 2 characters at 18,
            // but not 3.
            found = i;
            break;
        }
    if (found >= 0 && text && relative + count <= block->end - block->begin) {
        const point_start segment = lines[found];
        style_walk walk;
        gal_prepare_style_walk(doc, offset, &walk, true);
        const int64_t length = block->end - block->begin;
        const bool joins = gal_walk_char_class(doc, &walk, text, block->begin, length, relative, class_continuation) != 0;
        const bool breaks = gal_walk_char_class(doc, &walk, text, block->begin, length, relative + count - 1, class_break) != 0;
        // The class tests looked at both ends of the run, so the walk is put back on its first
        // character before the style is read.
        gal_walk_to(&walk, offset);
        if (!joins && !breaks && walk.style->procs.draw) {
            block_positions positions(doc, block);
            const float* x = positions.get();
            const co_ordinate origin = drawing_origin(doc);
            const int64_t baseline = segment.bounds.bot_right.v - segment.descent;
            // Distances from the segment's start: with x values of 12 at the segment, 40 at the
            // run and 55 after it, the run spans 28 to 43 from the segment's left edge.
            const int64_t left = x ? int64_t(x[relative] - x[segment.offset]) : 0;
            const int64_t right = x ? int64_t(x[relative + count] - x[segment.offset]) : 0;
            draw_points points{};
            points.start = co_ordinate{baseline + origin.v, segment.bounds.top_left.h + left + origin.h};
            points.end = co_ordinate{baseline + origin.v, segment.bounds.top_left.h + right + origin.h};
            points.offset = offset;
            points.ascent = baseline - segment.bounds.top_left.v;
            points.descent = segment.descent;
            points.drawing_offset = origin;
            gal_scale_point(&doc->scale, nullptr, &points.start);
            gal_scale_point(&doc->scale, nullptr, &points.end);
            gal_scale_value(doc->scale.scale, 0, &points.ascent);
            gal_scale_value(doc->scale.scale, 0, &points.descent);
            walk.style->procs.draw(doc, &walk, text, relative, count, &points, 0, 3);
        }
        // Ends the walk on both paths, whether or not anything was drawn.
        gal_prepare_style_walk(doc, 0, nullptr, true);
    }
    send_cursor(doc, cursor_show);
    gal_release_port(doc, nullptr);
}
