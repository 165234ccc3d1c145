// Mouse selection in three steps: button down starts a selection (or extends one), drags extend
// it (scrolling when the point leaves the visible area), button up tidies the ranges. Styles
// that track clicks and the link lists may take a click instead.

#include "galley/memory/gal_frame.h"
#include "galley/mouse/gal_mouse_internal.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <utility>

using namespace gal_select_internal;

namespace {

constexpr int64_t class_whole_run = 0x8;
constexpr int64_t class_confined = 0x40;
constexpr int64_t attr_mouse_down = 0x80000000LL;
constexpr int16_t unit_modifiers = gal_mod_word | gal_mod_paragraph | gal_mod_line | gal_mod_style_run | gal_mod_wide_unit;
constexpr uint16_t vertical_flags = gal_select_stale | gal_select_vertical;
constexpr uint16_t vertical_alt_flags = vertical_flags | gal_select_vertical_alt;
constexpr uint16_t unit_stale = gal_select_stale | gal_select_line_end;

// The document's port while the mouse is handled: its own when it is set up to draw, else the
// globals' default port.
class mouse_port {
public:
    // A null mPort stands for the document's own port. The same value goes to prepare and release,
    // so the pair stays matched even if the document's port changes in between.
    explicit mouse_port(galley_rec* doc)
        : mDoc(doc), mPort(port_set(doc) ? nullptr : &doc->globals->default_port)
    {
        prepare();
    }
    ~mouse_port() { release(); }
    mouse_port(const mouse_port&) = delete;
    mouse_port& operator=(const mouse_port&) = delete;

    void prepare()
    {
        gal_prepare_port(mDoc, mPort, nullptr, 0);
        mOpen = true;
    }
    void release()
    {
        // The flag lets the port be closed early by hand; the destructor then does nothing.
        if (mOpen)
            gal_release_port(mDoc, mPort);
        mOpen = false;
    }

private:
    galley_rec* mDoc;
    gal_port* mPort;
    bool mOpen = false;
};

// A copy of the format of the style run holding an offset, and the run's range.
style_info style_at(galley_rec* doc, int64_t offset, int64_t* start = nullptr, int64_t* end = nullptr)
{
    // Offsets at or past the end of the text take the last character's run, and an empty document
    // is looked up at 0, so callers may pass any offset.
    const int64_t at = std::clamp<int64_t>(offset, 0, std::max<int64_t>(doc->text_size - 1, 0));
    int64_t position = 0;
    const style_run* run = gal_find_run(doc->style_runs, at, &position);
    const int64_t index = run->index < gal_get_memory_size(doc->styles) ? run->index : 0;
    if (start)
        *start = run->offset;
    if (end) {
        // The record after the last run is not read: the size test comes before next is used, and
        // the last run ends at the text size.
        const auto* next = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, position + 1, false));
        *end = position + 1 < gal_get_memory_size(doc->style_runs) ? std::min(next->offset, doc->text_size) : doc->text_size;
    }
    style_info style;
    gal_copy_memory_record(doc->styles, index, &style);
    return style;
}

// The modifiers of the click being handled, in the document while it is.
class click_modifiers_scope {
public:
    // The earlier value is kept and put back, not cleared, so a click handled inside another one
    // leaves the outer click's modifiers in place.
    click_modifiers_scope(galley_rec* doc, int16_t modifiers) : mDoc(doc), mBefore(doc->click_modifiers)
    {
        mDoc->click_modifiers = modifiers;
    }
    ~click_modifiers_scope() { mDoc->click_modifiers = mBefore; }
    click_modifiers_scope(const click_modifiers_scope&) = delete;
    click_modifiers_scope& operator=(const click_modifiers_scope&) = delete;

private:
    galley_rec* mDoc;
    int16_t mBefore;
};

bool unit_mode(int16_t modifiers) { return (modifiers & unit_modifiers) != 0; }

void scroll_if_outside(galley_rec* doc, const co_ordinate& window_point, mouse_port& port)
{
    rectangle visible{};
    gal_shape_bounds(doc->visible_area, &visible);
    gal_offset_rect(&visible, doc->port.origin.h, doc->port.origin.v);
    if (doc->attributes & gal_attr_guest_port)
        gal_scale_rect(&doc->port.scale, nullptr, &visible);
    // An axis that must not scroll is pinned one unit inside the visible area. It then neither
    // counts as outside nor gets a direction, so a point that is out only on that axis restarts
    // the pace like one inside.
    co_ordinate point = window_point;
    if (doc->state & gal_state_no_h_autoscroll)
        point.h = visible.top_left.h + 1;
    if (doc->state & gal_state_no_v_autoscroll)
        point.v = visible.top_left.v + 1;
    if (gal_point_in_rect(&point, &visible)) {
        gal_mouse_internal::restart_auto_scroll();
        return;
    }
    if (!gal_mouse_internal::auto_scroll_step_due())
        return;
    const auto verb = [](int64_t value, int64_t low, int64_t high) -> int64_t {
        // The high edge counts as outside. With a visible range of 10 to 110, 9 gives 1, 10 and
        // 109 give 0, and 110 gives -1.
        return value < low ? 1 : (value >= high ? -1 : 0);
    };
    const int64_t h_verb = verb(point.h, visible.top_left.h, visible.bot_right.h);
    const int64_t v_verb = verb(point.v, visible.top_left.v, visible.bot_right.v);
    if (doc->hooks.auto_scroll)
        doc->hooks.auto_scroll(doc, h_verb, v_verb, doc->tracking_draw_mode, &point);
    // The port is closed and prepared again so that the rest of the drag works with the state the
    // scroll hook left behind.
    port.release();
    port.prepare();
}

// The gutter left of the first character of the paragraph holding an offset.
void record_gutter(galley_rec* doc, int64_t offset)
{
    int64_t pair[2] = {offset, offset};
    gal_text_internal::par_bounds(doc, pair);
    rectangle lines{};
    // The right edge of the gutter comes from the paragraph's first line alone, its height from
    // the whole paragraph. Without a laid-out first line the previous gutter stays.
    if (!gal_mouse_internal::range_bounds(doc, pair[0], pair[0], &lines, nullptr))
        return;
    rectangle all{};
    gal_mouse_internal::range_bounds(doc, pair[0], std::max(pair[0], pair[1]), &all, nullptr);
    doc->par_gutter = rectangle{{all.top_left.v, 0}, {all.bot_right.v, lines.top_left.h}};
}

// A drag from a point in a confined style keeps to that style run's rectangle.
void confine_to_run(galley_rec* doc, co_ordinate* point)
{
    // The fixed end of the last range names the run, not the point under the mouse, so a drag that
    // has left the run is still held to it.
    const int64_t first = gal_last_select_pair(doc)->offset;
    gal_unlock_memory(doc->selection);
    int64_t start = 0;
    int64_t end = 0;
    if (!(style_at(doc, first, &start, &end).class_bits & class_confined))
        return;
    rectangle run{};
    if (!gal_mouse_internal::range_bounds(doc, start, end, &run, nullptr))
        return;
    gal_inset_rect(&run, 1, 1);
    // The bottom and right edges lie outside a rectangle, hence the - 1. The inner max keeps the
    // limits in order for a very thin run, as std::clamp requires: with top and bottom both 101
    // the range is 101 to 101, not 101 to 100.
    point->v = std::clamp(point->v, run.top_left.v, std::max(run.top_left.v, run.bot_right.v - 1));
    point->h = std::clamp(point->h, run.top_left.h, std::max(run.top_left.h, run.bot_right.h - 1));
}

// Draws what changed between the previous highlight and the new one (the highlight drawer
// toggles what it draws), or shows the caret of an insertion point.
void show_change(galley_rec* doc)
{
    memory_ref now = doc->work_shapes[0];
    memory_ref before = doc->work_shapes[1];
    gal_set_shape(now, nullptr);
    gal_rebuild_highlight(doc);
    if (!port_set(doc))
        return;
    const bool had = !gal_empty_shape(before);
    const bool has = !gal_empty_shape(now);
    if (doc->hooks.draw_highlight) {
        if (!had && has) {
            doc->hooks.draw_highlight(doc, now);
        } else if (had && !has) {
            doc->hooks.draw_highlight(doc, before);
        } else if (had && has && !gal_equal_shape(now, before)) {
            memory_manager* manager = doc->globals->manager;
            gal_memory_id_scope scope(manager, doc->memory_id);
            gal_owned_ref part(gal_rect_to_shape(manager, nullptr));
            // Only the two differences are toggled, so the common part is left untouched on
            // screen. If the highlight went from 0..10 to 5..15, 0..5 is switched off and 10..15
            // switched on.
            gal_diff_shape(before, now, part.get());
            if (!gal_empty_shape(part.get()))
                doc->hooks.draw_highlight(doc, part.get());
            gal_diff_shape(now, before, part.get());
            if (!gal_empty_shape(part.get()))
                doc->hooks.draw_highlight(doc, part.get());
        }
    }
    if (doc->select_count == 0)
        send_cursor(doc, gal_cursor_show);
}

// What every click does before it changes the selection.
void begin_click(galley_rec* doc, t_select* click, int16_t modifiers)
{
    click->unit_start = click->offset;
    click->unit_end = click->offset;
    if (unit_mode(modifiers))
        click->flags |= gal_select_unit_end;
    // A plain click on the spot where the caret already stands leaves the caret alone. Unit clicks
    // hide it in any case, since they are likely to turn it into a range.
    if (doc->select_count == 0 && port_set(doc) && (points(doc)[0].offset != click->offset || unit_mode(modifiers)))
        send_cursor(doc, gal_cursor_hide);
    gal_rebuild_highlight(doc);
    gal_copy_memory(doc->work_shapes[0], doc->work_shapes[1]);
}

// The range count follows the last pair: 0 for one empty range, 1 for a first range made.
void end_click(galley_rec* doc, int16_t modifiers)
{
    t_select* pair = gal_last_select_pair(doc);
    if (modifiers & gal_mouse_vertical) {
        const uint16_t added = (modifiers & gal_mod_wide_unit) ? vertical_alt_flags : vertical_flags;
        pair[0].flags |= added;
        pair[1].flags |= added;
    }
    // With two or more ranges an empty last one stays counted, so that a following drag can still
    // open it; tidy_ranges drops it on button up.
    const bool empty = pair[0].offset == pair[1].offset;
    gal_unlock_memory(doc->selection);
    if (empty && doc->select_count == 1)
        doc->select_count = 0;
    else if (!empty && doc->select_count == 0)
        doc->select_count = 1;
    if (doc->select_count == 0)
        doc->caret_offset = points(doc)[0].offset;
    show_change(doc);
}

void start_selection(galley_rec* doc, t_select click, int16_t modifiers)
{
    begin_click(doc, &click, modifiers);
    // Adding to existing ranges appends a pair: two ranges hold four points, and the new pair
    // starts at index 4. Otherwise the list shrinks to one pair, and the count set here is
    // provisional, because end_click corrects it once the pair's offsets are known.
    if ((modifiers & gal_mod_add_range) && doc->select_count > 0) {
        gal_append_memory(doc->selection, 2, true);
        gal_unlock_memory(doc->selection);
        ++doc->select_count;
    } else {
        gal_set_memory_size(doc->selection, 2);
        doc->select_count = (modifiers & gal_mod_add_range) ? 1 : 0;
    }
    t_select* pair = points(doc) + point_count(doc) - 2;
    pair[0] = click;
    pair[1] = click;
    if (unit_mode(modifiers)) {
        int64_t start = click.offset;
        int64_t end = click.offset;
        gal_unit_bounds(doc, modifiers, click.offset, &start, &end, false);
        // The pair is looked up again here, since a pointer into the unlocked list is not kept
        // across gal_unit_bounds.
        pair = points(doc) + point_count(doc) - 2;
        for (int i = 0; i < 2; ++i) {
            pair[i].offset = i == 0 ? start : end;
            pair[i].unit_start = start;
            pair[i].unit_end = end;
            pair[i].flags = static_cast<uint16_t>((pair[i].flags & ~gal_select_line_end) | gal_select_stale);
        }
        if (modifiers & gal_mod_wide_unit)
            pair[1].flags |= unit_stale;
        // The anchor unit stays fixed for the drags that follow, while the extend unit records the
        // one reached last. Both start out equal, so moving within the first unit leaves the range
        // as it is.
        doc->anchor_unit_start = start;
        doc->anchor_unit_end = end;
        doc->extend_unit_start = start;
        doc->extend_unit_end = end;
    }
    // The anchor is the clicked offset itself, not the start of its unit.
    doc->anchor = click.offset;
    end_click(doc, modifiers);
}

// The first point of the last pair is the fixed end and the second one moves, so a range may run
// backward until tidy_ranges turns it round. Drags pass extend_click as false, because their
// moving end is already second.
void extend_selection_to(galley_rec* doc, t_select click, int16_t modifiers, bool extend_click)
{
    begin_click(doc, &click, modifiers);
    t_select* pair = gal_last_select_pair(doc);
    gal_unlock_memory(doc->selection);
    if (extend_click) {
        // Without the keep-anchor modifier, the end nearer the click becomes the moving one. For a
        // range 10..20, a click at 12 swaps the points and leaves 20 fixed; a click at 15 is a tie
        // and moves the end at 20.
        const bool reverse = (modifiers & gal_mod_keep_anchor)
            ? pair[0].offset < doc->anchor
            : gal_abs(click.offset - pair[0].offset) < gal_abs(click.offset - pair[1].offset);
        if (reverse)
            std::swap(pair[0], pair[1]);
    }
    if (!unit_mode(modifiers)) {
        pair[1] = click;
        end_click(doc, modifiers);
        return;
    }
    const bool backward = pair[1].offset < pair[0].offset;
    const bool leading = backward && (modifiers & (gal_mod_word | gal_mod_style_run));
    int64_t unit_start = click.offset;
    int64_t unit_end = click.offset;
    gal_unit_bounds(doc, modifiers, click.offset, &unit_start, &unit_end, leading);
    pair = gal_last_select_pair(doc);
    gal_unlock_memory(doc->selection);
    pair[1].unit_start = unit_start;
    pair[1].unit_end = unit_end;
    // While the mouse stays in the same unit the offsets need no work, and only the unit fields
    // and the display are brought up to date.
    if (unit_start != doc->extend_unit_start || unit_end != doc->extend_unit_end) {
        doc->extend_unit_start = unit_start;
        doc->extend_unit_end = unit_end;
        // The direction is that of the range before this event, so each branch also handles a
        // crossing of the first unit. With a first word 10..15 and a range 10..25, moving to a
        // word 2..6 gives g = 2, since 2 is below 15. From the resulting 15..2, moving to 20..25
        // gives g = 25, since 10 is below 25.
        int64_t g = backward ? (doc->anchor_unit_start < unit_end ? unit_end : unit_start)
                             : (unit_start < doc->anchor_unit_end ? unit_start : unit_end);
        pair[0].flags &= ~gal_select_line_end;
        pair[1].flags = static_cast<uint16_t>((pair[1].flags & ~gal_select_line_end) | gal_select_stale);
        // The whole unit under the first click stays selected.
        if (g < pair[0].offset) {
            if (modifiers & gal_mod_wide_unit)
                pair[0].flags |= gal_select_line_end;
            if (doc->anchor_unit_end > pair[0].offset) {
                pair[0].offset = doc->anchor_unit_end;
                pair[0].flags |= gal_select_stale;
            }
            g = std::min(g, doc->anchor_unit_start);
        } else {
            if (modifiers & gal_mod_wide_unit)
                pair[1].flags |= unit_stale;
            if (doc->anchor_unit_start < pair[0].offset) {
                pair[0].offset = doc->anchor_unit_start;
                pair[0].flags |= gal_select_stale;
            }
            g = std::max(g, doc->anchor_unit_end);
        }
        pair[1].offset = g;
    }
    end_click(doc, modifiers);
}

// Button up: equal neighbouring points merge (an empty range goes, touching ranges join) and
// every range runs forward.
void tidy_ranges(galley_rec* doc)
{
    // Each merge removes two points and starts over with a freshly fetched list. Points 5, 9, 9,
    // 12 become 5, 12, and 5, 5, 8, 12 become 8, 12. The last remaining range is never deleted,
    // only counted as none, because the list must keep one pair for the caret.
    bool merged = true;
    while (merged && doc->select_count > 0) {
        merged = false;
        const t_select* list = points(doc);
        const int64_t count = point_count(doc);
        for (int64_t i = 0; i + 1 < count; ++i) {
            if (list[i].offset != list[i + 1].offset)
                continue;
            if (doc->select_count == 1) {
                doc->select_count = 0;
            } else {
                gal_delete_memory(doc->selection, i, 2);
                --doc->select_count;
                merged = true;
            }
            break;
        }
    }
    t_select* list = points(doc);
    for (int64_t pair = 0; pair < doc->select_count; ++pair)
        if (list[2 * pair + 1].offset < list[2 * pair].offset)
            std::swap(list[2 * pair], list[2 * pair + 1]);
    if (doc->select_count == 0) {
        // The two offsets are equal here, but flags and unit fields may differ, so the whole point
        // is copied.
        list[1] = list[0];
        doc->caret_offset = list[0].offset;
        gal_refresh_typing_style(doc);
        doc->caret_point = co_ordinate{};
    }
}

// Returns 0 when the style has no tracking procedure or the procedure declines; the caller then
// goes on with ordinary selection.
int64_t track_click(galley_rec* doc, int64_t offset, const co_ordinate& point, int64_t verb, void* data)
{
    style_info style = style_at(doc, offset);
    if (!style.procs.track_ctl)
        return 0;
    // The procedure finds the caller's data in the copy's append area.
    style.user_var.refcon = static_cast<int64_t>(reinterpret_cast<intptr_t>(data));
    return style.procs.track_ctl(doc, &style, &point, verb);
}

int64_t click_link(galley_rec* doc, int64_t verb, int16_t modifiers)
{
    const t_select* list = points(doc);
    const int64_t start = std::min(list[0].offset, list[1].offset);
    // Source links win over target links at the same offset, and the earlier end of the first
    // range decides, whichever way that range runs.
    const link_rec* found = gal_mouse_internal::link_holding(doc->source_links, start, doc->text_size);
    if (!found)
        found = gal_mouse_internal::link_holding(doc->target_links, start, doc->text_size);
    if (!found || !found->procedure)
        return 0;
    // Working on a copy means that nothing after the call depends on the record still being in the
    // link list.
    link_rec copy = *found;
    const int64_t link_verb = verb == gal_mouse_up ? 2 : ((modifiers & gal_mod_word) ? 1 : 0);
    copy.procedure(doc, &copy, link_verb, copy.start, gal_link_name(&copy));
    // The complement keeps a link at offset 0 apart from the 0 that means no link: start 0 gives
    // -1 and start 12 gives -13.
    return ~copy.start;
}

} // namespace

int64_t gal_mouse_select(memory_ref doc_ref, const co_ordinate* point, int64_t verb, int16_t modifiers, void* track_data,
    bool auto_scroll)
{
    gal_flush_keys(doc_ref);
    gal_locked<galley_rec> lock(doc_ref);
    // The objects declared below are destroyed before the lock, so the modifiers are put back and
    // the port is closed while the record is still locked.
    galley_rec* doc = lock.get();
    // A click-tracking style reads the modifiers the caller gave (a double click among them),
    // not the unit this procedure chooses for the selection.
    const click_modifiers_scope given(doc, modifiers);
    if (verb == gal_mouse_down) {
        gal_mouse_internal::restart_auto_scroll();
        // Keeps the tracking state set from button down until button up clears it.
        doc->state |= gal_state_mouse_tracking;
        // An extending click has no earlier start_selection to set the anchor when there is only a
        // caret, so it is taken from the caret. A fresh selection overwrites it.
        if (doc->select_count == 0)
            doc->anchor = points(doc)[0].offset;
        doc->deferred_offset = -1;
    }
    mouse_port port(doc);
    // Until the hit test replaces it, this is the point stored by the previous event, and its
    // tracking mark tells whether a style took that click.
    t_select click = points(doc)[point_count(doc) - 1];
    int64_t result = 0;

    if (verb == gal_mouse_up) {
        // Button up uses the stored offset and point; the point argument is not read for this
        // verb.
        if (click.flags & gal_select_tracking)
            result = track_click(doc, click.offset, click.point, verb, track_data);
        tidy_ranges(doc);
        doc->state &= ~gal_state_mouse_tracking;
    } else {
        // Scrolling comes before the conversion to document co_ordinates, so that the point is
        // mapped with the scrolled position. A click being tracked by a style does not scroll.
        if (verb == gal_mouse_drag && auto_scroll && !(click.flags & gal_select_tracking))
            scroll_if_outside(doc, *point, port);

        co_ordinate at = gal_mouse_internal::window_to_doc(doc, *point, nullptr);
        if (verb == gal_mouse_drag)
            confine_to_run(doc, &at);
        const bool char_under = (modifiers & (gal_mod_wide_unit | gal_mouse_char_under)) != 0;
        gal_mouse_internal::hit_test(doc, at, char_under ? gal_hit_char_under : 0, &click);
        doc->caret_point = co_ordinate{};
        // The size test matters because style_at would answer for the last run when the click is
        // at the end of the text. The added modifier turns the click into a unit click on the
        // whole run.
        if (click.offset < doc->text_size && (style_at(doc, click.offset).class_bits & class_whole_run))
            modifiers = static_cast<int16_t>(modifiers | gal_mod_style_run);
        // On button down the anchor is not yet set for this click, so the click's offset is used.
        // Drags use the anchor, which keeps the gutter at the paragraph where the selection began.
        record_gutter(doc, verb == gal_mouse_down ? click.offset : doc->anchor);
        if (verb == gal_mouse_down)
            doc->attributes |= attr_mouse_down;

        const bool extend = (modifiers & gal_mouse_extend) != 0;
        if (click.flags & gal_select_tracking) {
            if (verb == gal_mouse_down && !extend) {
                gal_hide_if_shown(doc, port_set(doc));
                // The caret at the click point itself, which keeps its tracking mark for the
                // button up.
                gal_set_memory_size(doc->selection, 2);
                t_select* list = points(doc);
                list[0] = click;
                list[1] = click;
                doc->select_count = 0;
                doc->caret_offset = click.offset;
                gal_set_shape(doc->work_shapes[0], nullptr);
            }
            result = track_click(doc, click.offset, at, verb, track_data);
            // Cleared only after the list has received its marked copy. If the style declines, the
            // selection code stores this unmarked point instead, and button up is then not sent to
            // the style.
            click.flags &= ~gal_select_tracking;
        }
        if (result == 0) {
            if (verb == gal_mouse_drag || extend) {
                // Any value of 0 or more is a caret position still to be applied. It is reset
                // before use so that it takes effect once, and the extension then starts from that
                // caret.
                if (doc->deferred_offset >= 0) {
                    const int64_t deferred = doc->deferred_offset;
                    doc->deferred_offset = -1;
                    set_selection(doc, deferred, deferred, 0, gal_draw_choose);
                }
                extend_selection_to(doc, click, modifiers, verb == gal_mouse_down);
            } else {
                start_selection(doc, click, modifiers);
            }
        }
    }

    {
        // The list stays locked during the hook, which receives pointers into it.
        t_select* pair = gal_last_select_pair(doc);
        if (doc->hooks.click_notify)
            doc->hooks.click_notify(doc, verb, modifiers, result, &pair[0], &pair[1]);
        gal_unlock_memory(doc->selection);
    }
    // Closed before the link procedure and the selection hook run, so neither is called with the
    // mouse port open.
    port.release();

    // Drags never reach the links, and a result from a tracking style takes precedence over them.
    if (result == 0 && (verb == gal_mouse_down || verb == gal_mouse_up))
        result = click_link(doc, verb, modifiers);
    // Called for every verb, whether or not the selection moved, and with the first range only.
    // During a drag its two offsets may run backward.
    if (doc->hooks.selection_change) {
        const t_select* list = points(doc);
        doc->hooks.selection_change(doc, modifiers, list[0].offset, list[1].offset);
    }
    return result;
}
