// Showing an edit: the redraw of the changed rows, the caret at its new place, and the pages when
// an edit changed their number.

#include "galley/editing/gal_edit_internal.h"
#include "galley/selection/gal_select_internal.h"

#include <algorithm>
#include <cstdint>

using gal_select_internal::port_set;

namespace {

constexpr int64_t edit_keyed_redraw = 0x1;

bool repeats(const galley_rec* doc) { return (doc->doc_info.info_flags & (gal_info_repeat_down | gal_info_repeat_right)) != 0; }

} // namespace

namespace gal_edit_internal {

void redraw(galley_rec* doc, int64_t start, int64_t end, int16_t mode, bool one_row)
{
    if (mode == gal_draw_none || !port_set(doc))
        return;
    // Only the first row of a keyed redraw is drawn when the edit changed no other.
    const int64_t kept = doc->edit_flags;
    // The destructor puts the flags back even if the draw throws. It restores the whole saved
    // value, so a keyed bit that the caller had already set survives.
    struct restore {
        galley_rec* doc;
        int64_t flags;
        ~restore() { doc->edit_flags = flags; }
    } restore_after{doc, kept};
    if (one_row)
        doc->edit_flags |= edit_keyed_redraw;
    gal_draw_range(doc->own_ref, nullptr, start, end, nullptr, nullptr, mode, true);
}

void send_cursor_in_port(galley_rec* doc, int16_t verb)
{
    gal_select_internal::begin_port(doc);
    // The port is released on every way out, including an exception from the cursor hook.
    struct release {
        galley_rec* doc;
        ~release() { gal_select_internal::end_port(doc); }
    } released{doc};
    gal_select_internal::send_cursor(doc, verb);
}

void show_caret(galley_rec* doc)
{
    if (port_set(doc) && doc->select_count == 0)
        send_cursor_in_port(doc, gal_cursor_place);
}

void refresh_pages(galley_rec* doc, int16_t draw_mode)
{
    if (draw_mode == gal_draw_none || !repeats(doc))
        return;
    // The stored count is the one from before the edit, so it is read before the pages are counted
    // and overwritten below.
    const int64_t before = doc->doc_info.page_count;
    const int64_t now = gal_page_count(doc->own_ref);
    if (now != before) {
        doc->port.change_bits |= gal_port_page_changed;
        // The field has 16 bits, so a larger count is held at INT16_MAX instead of wrapping to a
        // negative number.
        doc->doc_info.page_count = static_cast<int16_t>(std::min<int64_t>(now, INT16_MAX));
        if (now < before && port_set(doc)) {
            gal_prepare_port(doc, nullptr, nullptr, 0);
            struct release {
                galley_rec* doc;
                ~release() { gal_release_port(doc, nullptr); }
            } released{doc};
            // Pages are numbered from 0. When five pages shrink to three, pages 3 and 4 are
            // erased.
            for (int64_t page = now; page < before; ++page)
                gal_erase_page_area(doc, page);
        }
        if (before == 1 && now >= 2)
            gal_draw_range(doc->own_ref, nullptr, 0, -1, nullptr, nullptr, gal_draw_erase, true);
    }
    // This is reached even when the count stayed the same, since the edit may still call for the
    // page decorations to be drawn.
    gal_draw_pages(doc->own_ref, nullptr, nullptr, nullptr, draw_mode, nullptr);
}

} // namespace gal_edit_internal
