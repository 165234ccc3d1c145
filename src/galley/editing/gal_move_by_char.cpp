// Moving the caret by one character cluster: the step over surrogate halves, continuation units,
// hidden text and inline line ends, by words through the arrow-key moves, or as an extension of
// the selection.

#include "galley/editing/gal_edit_internal.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>

using gal_select_internal::points;

namespace {

constexpr int64_t class_continuation = 0x3000;
constexpr int64_t class_line_end = 0x200;

// The end of the selection that the last move or extension moved.
int64_t moved_end(galley_rec* doc)
{
    const t_select* list = points(doc);
    if (doc->select_count == 0)
        return list[0].offset;
    const int64_t last = list[2 * doc->select_count - 1].offset;
    return list[0].offset == doc->anchor ? last : list[0].offset;
}

char16_t unit_at(galley_rec* doc, int64_t offset)
{
    text_block* block = gal_text_internal::block_at(doc, gal_text_internal::block_index_at(doc, offset));
    const char16_t* text = gal_text_internal::block_text(doc, block);
    return text ? text[offset - block->begin] : 0;
}

// Whether the unit at an offset continues the character before it (a surrogate's low half or a
// continuation unit of the format's classes).
bool continues(galley_rec* doc, style_walk* walk, int64_t at)
{
    return gal_is_low_surrogate(unit_at(doc, at)) || gal_text_internal::char_class_at(doc, walk, at, class_continuation);
}

} // namespace

namespace gal_edit_internal {

int64_t cluster_edge(galley_rec* doc, int64_t offset, int64_t step)
{
    const int64_t size = doc->text_size;
    offset = std::clamp<int64_t>(offset + (step < 0 ? -1 : 1), 0, size);
    if (offset <= 0 || offset >= size)
        return offset;
    gal_text_internal::walk_scope walk(doc, offset, false);
    while (offset > 0 && offset < size && continues(doc, walk.get(), offset))
        offset += step < 0 ? -1 : 1;
    return offset;
}

int64_t move_by_char(galley_rec* doc, int64_t direction, int64_t flags, int16_t draw_mode, bool select)
{
    const int64_t step = direction < 0 ? -1 : 1;
    if (flags & gal_key_word) {
        int64_t verb = step < 0 ? gal_arrow_prev_word : gal_arrow_next_word;
        if (flags & gal_key_extend)
            verb |= gal_arrow_extend;
        gal_do_arrow_key(doc->own_ref, verb, draw_mode);
        return moved_end(doc);
    }
    if (flags & gal_key_extend) {
        gal_select_internal::extend_selection(doc, step, 0, draw_mode);
        return moved_end(doc);
    }
    if (select && doc->select_count > 0) {
        // A range collapses to its end in the direction of the move.
        const int64_t start = gal_edit_internal::selection_start(doc);
        int64_t end = start;
        for (int64_t i = 0; i < 2 * doc->select_count; ++i)
            end = std::max(end, points(doc)[i].offset);
        const int64_t target = step < 0 ? start : end;
        gal_select_internal::set_selection(doc, target, target, 0, draw_mode);
        return target;
    }

    const int64_t size = doc->text_size;
    int64_t offset = std::clamp<int64_t>(gal_edit_internal::selection_start(doc) + step, 0, size);
    gal_text_internal::walk_scope walk(doc, std::min(offset, std::max<int64_t>(size - 1, 0)), false);
    // A caret stands before the character at an offset unless that character continues the one
    // before it, is hidden, or is a line end that breaks lines inline.
    const auto caret_stop = [&](int64_t at) {
        if (at <= 0 || at >= size)
            return true;
        if (continues(doc, walk.get(), at))
            return false;
        gal_walk_to(walk.get(), at);
        if (gal_edit_internal::hides(doc, walk->style))
            return false;
        return !((doc->attributes & gal_attr_breaks_inline)
            && gal_text_internal::char_class_at(doc, walk.get(), at, class_line_end));
    };
    while (!caret_stop(offset))
        offset += step;

    if (select)
        gal_select_internal::set_selection(doc, offset, offset, 0, draw_mode);
    else
        gal_refresh_typing_style(doc);
    return offset;
}

} // namespace gal_edit_internal

int64_t gal_move_by_char(galley_rec* doc, int64_t direction, int64_t flags, bool draw)
{
    return gal_edit_internal::move_by_char(doc, direction, flags, draw ? gal_draw_choose : gal_draw_none, draw);
}
