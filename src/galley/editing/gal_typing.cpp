// Typed keys: runs of characters inserted at the caret and drawn where they stand when they can
// be, the editing keys (backspace, delete, the four arrows) and typographic quotes.

#include "galley/editing/gal_edit_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <optional>

using gal_select_internal::points;
using gal_select_internal::port_set;

namespace {

constexpr int64_t class_quotes = 0x3C000000;
constexpr int64_t class_quote_straight = 0x4000000;
constexpr int64_t class_quote_single = 0x8000000;
constexpr int64_t class_first_unit = 0x800;
constexpr int64_t typing_class_continuation = 0x3000;
constexpr int64_t class_blank = 0x1;
constexpr int64_t class_quote_context = 0x3501;
constexpr int64_t class_draws_alone = 0x400;
constexpr int64_t arrow_up = 0x8000;

// The class bits of text[index], a text not in the document, as the format at the caret sees it.
int64_t typed_class(galley_rec* doc, const char16_t* text, int64_t length, int64_t index, int64_t mask)
{
    const int64_t caret = std::min(gal_edit_internal::selection_start(doc), doc->text_size);
    gal_text_internal::walk_scope walk(doc, caret, false);
    gal_walk_to(walk.get(), caret);
    const gal_style_char_info_fn char_info = walk->style->procs.char_info;
    return char_info ? char_info(doc, walk.get(), text, -1, 0, length, index, mask) & mask : 0;
}

// Whether typed characters at [offset, offset + count) can be drawn over what is there.
bool drawn_in_place(galley_rec* doc, int64_t offset)
{
    if ((doc->attributes & gal_attr_mark_invisibles) || doc->scale.scale != 0 || doc->port.scale.scale != 0)
        return false;
    gal_text_internal::walk_scope walk(doc, offset, false);
    gal_walk_to(walk.get(), offset);
    return !(walk->style->class_bits & class_draws_alone);
}

// Backspace (backward) or delete at an insertion point.
int64_t delete_cluster(galley_rec* doc, bool backward, int16_t draw_mode)
{
    using namespace gal_edit_internal;
    const int64_t caret = points(doc)[0].offset;
    if ((backward && caret <= 0) || (!backward && caret >= doc->text_size))
        return 0;
    // Text that is hidden from view is never deleted by a key the writer cannot see act.
    if (hidden_at(doc, backward ? caret - 1 : caret))
        return 0;
    // One cluster, never more: hidden text after it is not swept away with it.
    const int64_t start = backward ? cluster_edge(doc, caret, -1) : caret;
    const int64_t end = backward ? caret : cluster_edge(doc, caret, 1);
    if (end <= start)
        return 0;
    gal_count_change(*doc);
    const bool drawing = draw_mode != gal_draw_none && port_set(doc);
    std::optional<edit_rows> rows;
    if (drawing)
        rows.emplace(doc, start);
    delete_span(doc, start, end);
    gal_set_insertion_point(doc, start);
    if (rows) {
        const gal_draw_info info = rows->changes(start - end);
        redraw(doc, info.first, info.last, gal_draw_erase, info.line_delta == 0);
    }
    return 1;
}

int64_t edit_key(galley_rec* doc, char16_t key, int16_t modifiers, int16_t draw_mode)
{
    const gal_control_chars& controls = doc->globals->controls;
    if (key == controls.backspace_char || key == controls.delete_char) {
        if (doc->select_count > 0) {
            gal_edit_internal::delete_ranges(doc, nullptr, draw_mode);
            return 1;
        }
        return delete_cluster(doc, key == controls.backspace_char, draw_mode);
    }
    if (key == controls.left_arrow_char || key == controls.right_arrow_char) {
        const int64_t direction = key == controls.left_arrow_char ? -1 : 1;
        const int64_t caret = points(doc)[0].offset;
        // At the text's start or end an insertion point stays; only the caret is shown again.
        if (doc->select_count == 0 && !(modifiers & gal_key_word)
            && ((direction < 0 && caret <= 0) || (direction > 0 && caret >= doc->text_size)))
            return 0;
        gal_edit_internal::move_by_char(doc, direction, modifiers, draw_mode, true);
        return 1;
    }
    gal_arrow_line(doc->own_ref, modifiers, key == controls.up_arrow_char ? arrow_up : 0);
    return 1;
}

} // namespace

namespace gal_edit_internal {

int64_t type_keys(galley_rec* doc, const char16_t* text, int64_t length, int64_t position, int16_t modifiers,
    int16_t draw_mode)
{
    const bool drawing = draw_mode != gal_draw_none && port_set(doc);
    const bool caret_shown = doc->select_count == 0 && (doc->attributes & gal_attr_caret_shown);
    if (drawing && caret_shown && (!(modifiers & gal_key_extend) || position != -1))
        send_cursor_in_port(doc, gal_cursor_hide);
    if (position != -1)
        gal_set_insertion_point(doc, position);

    int64_t changed = 0;
    int64_t run = 0;
    const bool quotes = (doc->attributes & gal_attr_smart_quotes) != 0;
    for (int64_t i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (gal_is_edit_key(doc->globals, c)) {
            changed |= gal_insert_keys(doc, text, run, i - run, draw_mode);
            changed |= edit_key(doc, c, modifiers, draw_mode);
            doc->caret_point = co_ordinate{};
            if (drawing)
                show_caret(doc);
            run = i + 1;
            continue;
        }
        if (!quotes)
            continue;
        const int64_t char_class = typed_class(doc, text, length, i, class_quotes | class_first_unit);
        if (!(char_class & class_quotes))
            continue;
        changed |= gal_insert_keys(doc, text, run, i - run, draw_mode);
        char16_t chars[2] = {c, 0};
        int64_t taken = 1;
        if ((char_class & class_first_unit) && i + 1 < length) {
            chars[1] = text[i + 1];
            taken = 2;
        }
        int64_t count = taken;
        if (doc->hooks.choose_quote)
            doc->hooks.choose_quote(doc, selection_start(doc), char_class, chars, &count);
        changed |= gal_insert_keys(doc, chars, 0, std::clamp<int64_t>(count, 0, 2), draw_mode);
        i += taken - 1;
        run = i + 1;
    }
    changed |= gal_insert_keys(doc, text, run, length - run, draw_mode);
    return changed;
}

} // namespace gal_edit_internal

int64_t gal_insert_keys(galley_rec* doc, const char16_t* keys, int64_t first, int64_t count, int16_t draw_mode)
{
    using namespace gal_edit_internal;
    if (!keys || count <= 0)
        return 0;
    gal_count_change(*doc);
    const bool replacing = doc->select_count > 0;
    const int64_t replaced_from = selection_start(doc);
    if (replacing)
        delete_ranges(doc, nullptr, gal_draw_none);
    const int64_t size = std::max<int64_t>(doc->text_size, 0);
    const int64_t caret = std::clamp<int64_t>(points(doc)[0].offset, 0, size);
    const int64_t blocks = gal_text_internal::block_count(doc);
    const bool drawing = draw_mode != gal_draw_none && port_set(doc);
    std::optional<edit_rows> rows;
    if (drawing && !replacing && draw_mode == gal_draw_choose)
        rows.emplace(doc, caret);

    gal_insert_raw(doc, keys + first, count, caret, nullptr, gal_insert_key);
    doc->attributes &= ~gal_attr_recalc;
    normalise_if_due(doc);
    if (doc->text_size == size)
        return replacing ? 1 : 0;
    if (!drawing)
        return 1;

    const int64_t inserted = doc->text_size - size;
    if (replacing || gal_text_internal::block_count(doc) != blocks) {
        // What the replaced range or the changed blocks moved is drawn again from its start.
        redraw(doc, gal_text_internal::block_count(doc) != blocks ? 0 : std::min(replaced_from, caret), -1,
            draw_mode == gal_draw_choose ? gal_machine_draw_mode() : draw_mode, false);
    } else if (draw_mode != gal_draw_choose) {
        redraw(doc, caret, caret + inserted, draw_mode, false);
    } else {
        const gal_draw_info info = rows->changes(inserted);
        // Drawing in place shows the caret itself.
        if ((info.flags & gal_info_in_place) && drawn_in_place(doc, caret)) {
            gal_draw_typed(doc->own_ref, caret, inserted);
            return 1;
        }
        redraw(doc, info.first, info.last, gal_machine_draw_mode(), info.line_delta == 0);
    }
    show_caret(doc);
    return 1;
}

int64_t gal_is_edit_key(const engine_globals* globals, char16_t c)
{
    const gal_control_chars& controls = globals->controls;
    return c == controls.backspace_char || c == controls.left_arrow_char || c == controls.right_arrow_char
            || c == controls.up_arrow_char || c == controls.down_arrow_char || c == controls.delete_char
        ? 1
        : 0;
}

void gal_choose_quote(galley_rec* doc, int64_t offset, int64_t char_class, char16_t* chars, int64_t* count)
{
    if (!(char_class & class_quote_straight) || !chars || !count)
        return;
    offset = std::clamp<int64_t>(offset, 0, doc->text_size);
    bool opening = true;
    const int64_t index = gal_text_internal::block_index_at(doc, offset);
    if (offset > gal_text_internal::block_at(doc, index)->begin) {
        // Back over the units that belong to the character before them; what is reached decides.
        gal_text_internal::walk_scope walk(doc, offset - 1, false);
        int64_t at = offset - 1;
        int64_t before = gal_text_internal::char_class_at(doc, walk.get(), at, class_quote_context);
        while (at > 0 && (before & typing_class_continuation)) {
            --at;
            before = gal_text_internal::char_class_at(doc, walk.get(), at, class_quote_context);
        }
        opening = (before & class_blank) != 0;
    }
    const bool single = (char_class & class_quote_single) != 0;
    const gal_special_index mark = single ? (opening ? gal_special_left_single : gal_special_right_single)
                                          : (opening ? gal_special_left_double : gal_special_right_double);
    chars[0] = doc->globals->special_chars[mark].chars[0];
    *count = 1;
}
