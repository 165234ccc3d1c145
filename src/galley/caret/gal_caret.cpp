// Showing the selection: activation states, the idle call that blinks the caret, sending cursor
// verbs, the caret rectangle, and hiding and showing the highlight or the caret.

#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>

using namespace gal_select_internal;

namespace {

// Two independent bits; either one alone makes the document inactive.
constexpr int64_t inactive_bits = gal_attr_inactive1 | gal_attr_inactive2;
constexpr int64_t class_activates = 0x800;
constexpr int64_t class_copies = 0x200;

bool inactive(const galley_rec* doc) { return (doc->attributes & inactive_bits) != 0; }

// Verb 1 clears the inactive bit and 2 sets it, the same values gal_get_hilite_state reports, so a
// state read there can be passed back. Other verbs change nothing.
int64_t apply_verb(int64_t attributes, int64_t bit, int64_t verb)
{
    if (verb == 1)
        return attributes & ~bit;
    if (verb == 2)
        return attributes | bit;
    return attributes;
}

// The port a caret is drawn through: the document's own while a port scope is open, else the
// globals' default port.
gal_port* caret_port(galley_rec* doc) { return port_set(doc) ? &doc->port : &doc->globals->default_port; }

} // namespace

int64_t gal_idle(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    const int64_t verb = gal_blink_due(doc.get()) ? gal_cursor_toggle : gal_cursor_tick;
    // The hook is told of every idle call, even for an inactive document or one without a caret,
    // which return just below with their typed keys still buffered.
    if (doc->hooks.idle)
        doc->hooks.idle(doc.get(), verb);
    if (inactive(doc.get()) || (doc->attributes & gal_attr_no_caret))
        return 0;
    // Characters typed ahead while more keys were coming go in now.
    const int64_t pending = gal_get_memory_size(doc->key_buffer);
    if (pending > 0)
        gal_flush_keys(doc_ref);
    // Tested after the flush, so the caret verb is sent according to the selection as it stands
    // once the keys have gone in.
    if (doc->select_count == 0) {
        begin_port(doc.get());
        send_cursor(doc.get(), static_cast<int16_t>(verb));
        end_port(doc.get());
    }
    // Returns 1 when the key buffer's size changed during this call.
    return gal_get_memory_size(doc->key_buffer) != pending ? 1 : 0;
}

void gal_draw_cursor(memory_ref doc_ref, int16_t verb)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (inactive(doc.get()) || doc->select_count != 0)
        return;
    gal_port* port = gal_prepare_port(doc.get(), caret_port(doc.get()), nullptr, 0);
    send_cursor(doc.get(), verb);
    gal_release_port(doc.get(), port);
}

int64_t gal_is_blink_on(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return (doc->attributes & gal_attr_caret_shown) ? 1 : 0;
}

void gal_call_style_procs(galley_rec* doc, void* data, int64_t value, int64_t start, int64_t length, int64_t verb,
    int64_t first_hilite_verb, int64_t second_hilite_verb, int64_t draw)
{
    // Copying and deleting share one class bit; activation has its own.
    const int64_t wanted = verb == 2 ? class_activates : class_copies;
    const int64_t end = start + length;
    // The last record only marks where the run before it ends, so the loop stops one short of it.
    for (int64_t i = 0; i + 1 < gal_get_memory_size(doc->style_runs); ++i) {
        const style_run run = *static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i, false));
        const int64_t run_end = std::min(static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i + 1, false))->offset, doc->text_size);
        // Relies on the runs being sorted by offset: once one starts at or past the end, no later
        // one can overlap.
        if (run.offset >= doc->text_size || run.offset >= end)
            break;
        // The part of the run inside the range: for 10 to 20, a run from 5 to 15 is called with 10
        // and 15.
        const int64_t lo = std::max(run.offset, start);
        const int64_t hi = std::min(run_end, end);
        if (hi <= lo && !(length == 0 && lo == start))
            continue;
        // An index beyond the style table falls back to style 0.
        const int64_t index = run.index < gal_get_memory_size(doc->styles) ? run.index : 0;
        style_info style = *static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false));
        if (!(style.class_bits & wanted))
            continue;
        if (verb == 0 && style.procs.copy_text)
            style.procs.copy_text(doc, &style, lo, hi, value);
        else if (verb == 1 && style.procs.delete_text)
            style.procs.delete_text(doc, &style, lo, hi, value);
        else if (verb == 2 && style.procs.activate_proc)
            style.procs.activate_proc(doc, &style, first_hilite_verb == 1 || second_hilite_verb == 1 ? 1 : 0);
        (void)data;
        (void)draw;
    }
}

void gal_set_hilite_state(memory_ref doc_ref, int64_t first_verb, int64_t second_verb, bool draw)
{
    gal_locked<galley_rec> doc(doc_ref);
    const bool was_inactive = inactive(doc.get());
    doc->attributes = apply_verb(doc->attributes, gal_attr_inactive1, first_verb);
    doc->attributes = apply_verb(doc->attributes, gal_attr_inactive2, second_verb);
    const bool now_inactive = inactive(doc.get());
    const bool caret = doc->select_count == 0;
    const auto style_procs = [&] {
        gal_call_style_procs(doc.get(), nullptr, 0, 0, doc->text_size, 2, first_verb, second_verb, draw ? 1 : 0);
    };
    // Only the combined state counts: clearing one bit while the other stays set is no change, and
    // the style procs are not called.
    if (was_inactive != now_inactive) {
        if (draw && port_set(doc.get())) {
            begin_port(doc.get());
            if (!now_inactive) {
                // Activation runs the style procs before the caret appears; deactivation below
                // reverses this, taking the caret away first.
                style_procs();
                if (caret)
                    send_cursor(doc.get(), gal_cursor_activate);
            } else {
                if (caret)
                    send_cursor(doc.get(), gal_cursor_deactivate);
                style_procs();
            }
            end_port(doc.get());
        } else {
            // Without drawing or an open port the styles still have to learn of the change; only
            // the caret verbs are left out.
            style_procs();
        }
    } else if (!now_inactive && draw && caret && port_set(doc.get())) {
        begin_port(doc.get());
        send_cursor(doc.get(), gal_cursor_place);
        end_port(doc.get());
    }
}

void gal_get_hilite_state(memory_ref doc_ref, int64_t* first, int64_t* second)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (first)
        *first = (doc->attributes & gal_attr_inactive1) ? 2 : 1;
    if (second)
        *second = (doc->attributes & gal_attr_inactive2) ? 2 : 1;
}

int64_t gal_caret_rect(memory_ref doc_ref, int64_t offset, rectangle* out)
{
    gal_locked<galley_rec> doc(doc_ref);
    t_select point = points(doc.get())[0];
    // An offset of -1 means the selection's own first point. Any other is adjusted by
    // gal_fix_offset and put in a temporary point marked stale, so that line_of works out its
    // place and the selection is left alone.
    if (offset != -1) {
        point = t_select{};
        point.offset = gal_fix_offset(doc.get(), offset);
        point.flags = gal_select_stale;
    }
    const line_place line = line_of(doc.get(), &point);
    if (offset == -1)
        points(doc.get())[0] = point; // located once, for every later use
    const point_start& segment = static_cast<const point_start*>(gal_get_memory_record(line.block->lines, 0, false))[point.line_index];
    rectangle rect;
    rect.top_left = co_ordinate{segment.bounds.top_left.v, segment.bounds.top_left.h + point.primary_h};
    // The caret is one unit wide and as high as its segment. The scroll is then subtracted, so a
    // top of 500 scrolled by 300 comes out at 200.
    rect.bot_right = co_ordinate{segment.bounds.bot_right.v, rect.top_left.h + 1};
    gal_offset_rect(&rect, -doc->scroll_pos.h, -doc->scroll_pos.v);
    if (out)
        *out = rect;
    // Tells whether the selection is a caret, even when the rectangle was asked for at another
    // offset.
    return doc->select_count == 0 ? 1 : 0;
}

void gal_hide_selection(galley_rec* doc, bool port)
{
    if (port)
        begin_port(doc);
    if (doc->select_count > 0) {
        gal_rebuild_highlight(doc);
        memory_manager* manager = doc->globals->manager;
        gal_memory_id_scope scope(manager, doc->memory_id);
        // A duplicate is moved and scaled to the window, because the highlight in work_shapes[0]
        // must keep its document coordinates.
        gal_owned_ref area(gal_duplicate_memory(doc->work_shapes[0]));
        gal_offset_shape(area.get(), doc->port.origin.h - doc->scroll_pos.h, doc->port.origin.v - doc->scroll_pos.v);
        gal_inset_shape_edges(area.get(), 0, -1);
        gal_scale_shape(area.get(), &doc->scale);
        gal_owned_ref visible(gal_rect_to_shape(manager, nullptr));
        gal_sect_shape(area.get(), doc->visible_area, visible.get());
        // If no part of the highlight lies in the visible area, the redraw is skipped.
        if (!gal_empty_shape(visible.get())) {
            // The redraw must not paint the highlight again.
            memory_ref kept_shape = doc->work_shapes[0];
            const int16_t kept_count = doc->select_count;
            gal_owned_ref empty(gal_rect_to_shape(manager, nullptr));
            doc->work_shapes[0] = empty.get();
            doc->select_count = 0;
            try {
                gal_draw_range(doc->own_ref, nullptr, 0, -1, visible.get(), nullptr, gal_draw_erase, false);
            } catch (...) {
                doc->work_shapes[0] = kept_shape;
                doc->select_count = kept_count;
                throw;
            }
            doc->work_shapes[0] = kept_shape;
            doc->select_count = kept_count;
        }
    } else {
        send_cursor(doc, gal_cursor_hide);
    }
    if (port)
        end_port(doc);
}

int64_t gal_selection_shown(galley_rec* doc)
{
    // A range counts as shown whenever it exists, a caret only while its shown bit is set, so one
    // in the off phase of its blink is not hidden again.
    return doc->select_count > 0 || (doc->attributes & gal_attr_caret_shown) ? 1 : 0;
}

void gal_hide_if_shown(galley_rec* doc, bool flag)
{
    if (flag && gal_selection_shown(doc))
        gal_hide_selection(doc, true);
}

void gal_show_selection(galley_rec* doc, int16_t verb)
{
    if (!port_set(doc))
        return;
    if (doc->select_count > 0) {
        gal_rebuild_highlight(doc);
        if (doc->hooks.draw_highlight)
            doc->hooks.draw_highlight(doc, doc->work_shapes[0]);
        // A range has no caret, so the cursor is switched off after the highlight is painted, and
        // the caller's verb is not used.
        send_cursor(doc, gal_cursor_deactivate);
        return;
    }
    // A redraw sends two verbs: the caret is placed first, and then the redraw verb itself
    // follows.
    if (verb == gal_cursor_redraw)
        send_cursor(doc, gal_cursor_place);
    send_cursor(doc, verb);
}
