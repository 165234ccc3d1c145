// Reading and writing character formats over a selection: the format the selection's runs have in
// common with a mask of what they share, masked writes run by run, class bits, and the typing
// format changed in place of the text at an insertion point.

#include "galley/editing/gal_edit_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/styling/gal_styling_internal.h"
#include "galley/text/gal_text_internal.h"

#include <cstring>
#include <initializer_list>

using namespace gal_styling_internal;

namespace {

constexpr int64_t style_kind = 0;

// The units both masks select.
style_info both(style_info mask, const style_info& other)
{
    auto* units = reinterpret_cast<uint16_t*>(&mask);
    const auto* others = reinterpret_cast<const uint16_t*>(&other);
    for (size_t i = 0; i < sizeof(style_info) / 2; ++i)
        units[i] = uint16_t(units[i] & others[i]);
    return mask;
}

// The mask of a format that stands for an embedded object while a sheet is applied: only what
// the object's text shows.
style_info embedded_mask(const style_info& given)
{
    style_info keep;
    gal_fill_style_info(&keep, 0);
    mask_field(&keep, &style_info::font_index, 0xFF);
    mask_field(&keep, &style_info::styles, 0xFF);
    mask_field(&keep, &style_info::fg_color, 0xFF);
    mask_field(&keep, &style_info::bk_color, 0xFF);
    for (int64_t style_info::*field : {&style_info::style_sheet_id, &style_info::small_caps_index,
             &style_info::top_extra, &style_info::bot_extra, &style_info::space_extra, &style_info::char_extra})
        mask_field(&keep, field, 0xFF);
    return both(keep, given);
}

// While a sheet is applied, a format based on a sheet that still exists takes the new sheet only
// in the fields it still shares with its old one, so the changes made since are kept.
style_info sheet_mask(galley_rec* doc, const style_info& format, const style_info& given)
{
    if (format.embed_object != 0)
        return embedded_mask(given);
    style_info mask = given;
    if (format.style_sheet_id >= 0)
        return mask;
    int64_t index = 0;
    const style_info* sheet = gal_find_style_by_id(doc, -format.style_sheet_id, &index);
    if (!sheet)
        return mask;
    style_info shared;
    gal_fill_style_info(&shared, 0);
    gal_build_mask(&format, sheet, &shared, style_kind, 1);
    gal_unlock_memory(doc->styles);
    whole_colours(&shared);
    mask_field(&shared, &style_info::style_sheet_id, 0xFF);
    return both(shared, given);
}

// A copy of a record ready to be changed and found or added again.
style_info fresh_copy(const style_info* record)
{
    style_info copy = *record;
    copy.maintenance = 0;
    copy.used_ctr = 0;
    return copy;
}

style_info without_font(const style_info& mask, bool applying_sheet)
{
    style_info kept = mask;
    if (!applying_sheet)
        kept.font_index = 0;
    return kept;
}

// The typing format with the value merged in, at an insertion point (or an explicit empty range at
// the caret); an empty document's only run takes it as well.
int64_t change_typing_style(galley_rec* doc, const gal_select_pair* range, const style_info* value,
    const style_info* mask, int16_t draw_mode)
{
    const int64_t caret = gal_select_internal::points(doc)[0].offset;
    if (range && gal_fix_offset(doc, range->start) != caret)
        return 0;
    style_info typing = fresh_copy(style_at(doc, typing_index(doc)));
    gal_merge_by_mask(&typing, value, mask, gal_style_format_bytes);
    if (typing.procs.insert_proc)
        typing.procs.insert_proc(doc, &typing);
    const int64_t index = gal_find_or_add_style(doc, doc, gal_reason_typing, &typing);
    doc->insert_style = static_cast<uint16_t>(index);
    if (doc->text_size != 0 || typing.embed_object != 0 || typing.char_bytes != 0)
        return 0;
    const bool drawing = draw_mode != gal_draw_none && gal_select_internal::port_set(doc);
    if (drawing)
        gal_edit_internal::send_cursor_in_port(doc, gal_cursor_hide);
    style_run* run = gal_formats_internal::run_record(doc->style_runs, 0);
    if (run->index != index) {
        gal_format_change change{};
        change.doc = doc;
        change.style_value = value;
        gal_move_use(&change, run->index, index);
        run->index = static_cast<uint16_t>(index);
        gal_tidy_change(doc, &change);
    }
    gal_invalidate_range(doc->own_ref, 0, 0);
    gal_build_lines(doc, gal_text_internal::block_at(doc, 0), nullptr, true);
    if (drawing)
        gal_edit_internal::send_cursor_in_port(doc, gal_cursor_show);
    return 0;
}

} // namespace

int64_t gal_style_change_proc(gal_format_change* change, style_run* run)
{
    galley_rec* doc = change->doc;
    style_info old = fresh_copy(style_at(doc, run->index));
    style_info changed = old;
    // Outside a sheet the change's own mask serves every run as it is.
    style_info sheet_fields;
    const style_info* mask = change->style_mask;
    if (doc->state & gal_state_applying_sheet) {
        sheet_fields = sheet_mask(doc, old, *change->style_mask);
        mask = &sheet_fields;
    }
    if (!gal_merge_by_mask(&changed, change->style_value, mask, gal_style_format_bytes))
        return run->index;
    ++change->changed_runs;
    if (old.procs.alter_style)
        old.procs.alter_style(doc, &old, &changed, mask);
    return gal_find_or_add_style(doc, doc, gal_reason_change, &changed);
}

int64_t gal_class_change_proc(gal_format_change* change, style_run* run)
{
    galley_rec* doc = change->doc;
    style_info changed = fresh_copy(style_at(doc, run->index));
    const int64_t bits = (changed.class_bits & change->class_and) | change->class_or;
    if (bits == changed.class_bits)
        return run->index;
    ++change->changed_runs;
    changed.class_bits = bits;
    return gal_find_or_add_style(doc, doc, gal_reason_change, &changed);
}

namespace gal_styling_internal {

int64_t set_style(galley_rec* doc, const gal_select_pair* range, const style_info* value, const style_info* mask,
    int16_t draw_mode)
{
    // Fonts change only through the font operations, except as part of a sheet.
    const style_info applied = without_font(*mask, (doc->state & gal_state_applying_sheet) != 0);
    memory_ref ranges = gal_format_ranges(doc, range, gal_ranges_trim);
    if (!ranges)
        return change_typing_style(doc, range, value, &applied, draw_mode);
    gal_format_change change{};
    change.style_value = value;
    change.style_mask = &applied;
    return change_styles(doc, &change, ranges, gal_style_change_proc, true, draw_mode);
}

int64_t get_style(galley_rec* doc, const gal_select_pair* range, int64_t mode, style_info* value, style_info* mask)
{
    gal_owned_ref ranges(gal_format_ranges(doc, range, gal_ranges_trim));
    std::vector<gal_select_pair> pairs = pairs_of(ranges.get());
    // An insertion point reads the typing format; an explicit empty range the format there.
    int64_t single = -1;
    int64_t answer = 0;
    if (pairs.empty()) {
        answer = range ? gal_fix_offset(doc, range->start) : gal_select_internal::points(doc)[0].offset;
        single = range ? gal_find_run(doc->style_runs, answer, nullptr)->index : typing_index(doc);
    } else {
        answer = pairs.front().start;
    }
    bool first = true;
    auto take = [&](int64_t index) {
        const style_info* record = style_at(doc, index);
        if (mode == 0 && first) {
            *value = *record;
            gal_fill_style_info(mask, 0xFF);
        } else if (mode == 0) {
            gal_build_mask(value, record, mask, style_kind, 0);
        } else {
            if (first)
                gal_fill_style_info(mask, 0);
            gal_build_mask(value, record, mask, style_kind, 1);
        }
        first = false;
    };
    if (single >= 0) {
        take(single);
        return answer;
    }
    for (const gal_select_pair& pair : pairs) {
        if (pair.start == pair.end && pairs.size() > 1)
            continue;
        gal_format_change change{};
        change.doc = doc;
        change.list_base = static_cast<void*>(&take);
        gal_collect_runs(doc->style_runs, &change, [](gal_format_change* c, style_run* run, int64_t) {
            (*static_cast<decltype(take)*>(c->list_base))(run->index);
        }, pair.start, pair.end);
    }
    if (first)
        take(gal_find_run(doc->style_runs, answer, nullptr)->index);
    return answer;
}

} // namespace gal_styling_internal

int64_t gal_get_style_info(memory_ref doc_ref, const gal_select_pair* range, int64_t mode, style_info* value,
    style_info* mask)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&] { return get_style(doc.get(), range, mode, value, mask); });
}

int64_t gal_set_style_info(memory_ref doc_ref, const gal_select_pair* range, const style_info* value,
    const style_info* mask, int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref,
        [&] { return set_style(doc.get(), range, value, mask, draw_mode); });
}

int64_t gal_set_class_bits(memory_ref doc_ref, const gal_select_pair* range, int64_t and_mask, int64_t or_bits,
    int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        memory_ref ranges = gal_format_ranges(doc.get(), range, gal_ranges_trim);
        if (!ranges) {
            const int64_t caret = gal_select_internal::points(doc.get())[0].offset;
            if (range && gal_fix_offset(doc.get(), range->start) != caret)
                return 0;
            style_info typing = fresh_copy(style_at(doc.get(), typing_index(doc.get())));
            typing.class_bits = (typing.class_bits & and_mask) | or_bits;
            doc->insert_style = static_cast<uint16_t>(gal_find_or_add_style(doc.get(), doc.get(), gal_reason_typing, &typing));
            return 0;
        }
        gal_format_change change{};
        change.style_value = gal_class_bits_change;
        change.class_and = and_mask;
        change.class_or = or_bits;
        return change_styles(doc.get(), &change, ranges, gal_class_change_proc, true, draw_mode);
    });
}
