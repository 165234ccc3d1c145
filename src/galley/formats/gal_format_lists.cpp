// A document's font, style and paragraph lists: each distinct record is kept once, found or added
// by comparing its whole format part, with the small-capitals companions of formats and the
// overlay of a style sheet onto a format for measuring and drawing.

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

using namespace gal_formats_internal;

namespace {

constexpr int64_t sheet_definition_bit = 0x2;
constexpr int64_t kept_maintenance_bits = 0xF000;
constexpr int64_t small_caps_default_percent = 75;

bool is_definition(int64_t maintenance) { return (maintenance & sheet_definition_bit) != 0; }

// The overlay of one slot value: -1 toggles the slot (off becomes -1, on becomes off, so an
// amount slot never turns into the complement of its amount), any other value replaces it.
int16_t overlaid_slot(int16_t base, int16_t sheet)
{
    if (sheet == -1)
        return base == 0 ? int16_t(-1) : int16_t(0);
    return sheet != 0 ? sheet : base;
}

// A paragraph format as it may enter the list: indents never negative, the first line never left
// of the margin, a tab count the tab array can hold.
void normalise_par(par_info* par)
{
    if (par->left_indent < 0)
        par->left_indent = 0;
    if (par->right_indent < 0)
        par->right_indent = 0;
    if (par->first_indent < -par->left_indent)
        par->first_indent = -par->left_indent;
    if (par->num_tabs < 0)
        par->num_tabs = 0;
    if (par->num_tabs > gal_max_tabs)
        par->num_tabs = gal_max_tabs;
}

// Lists that grow by one record at a time grow their storage by a share of their length, so that
// adding n records copies the list a logarithmic number of times, not n times. The share is bounded
// only by the most spare records a memory header holds (131,000 records before it stops growing).
constexpr int64_t most_spare_records = INT16_MAX;

template <class T>
T* append_copy(memory_ref list, const T* record, int64_t* position)
{
    *position = gal_get_memory_size(list);
    const int64_t spare = std::min(*position / 4, most_spare_records);
    if (gal_get_memory_extra(list) < spare)
        gal_set_memory_extra(list, spare);
    auto* added = static_cast<T*>(gal_append_memory(list, 1, false));
    gal_unlock_memory(list);
    std::memcpy(static_cast<void*>(added), record, sizeof(T));
    return added;
}

// Whether a record's duplicate procedure may change the record or the lists: the engine's own
// does nothing.
bool may_change(gal_style_duplicate_fn duplicate) { return duplicate && duplicate != gal_default_duplicate_style; }
bool may_change(gal_par_duplicate_proc duplicate) { return duplicate && duplicate != gal_default_par_duplicate; }

// A style or paragraph list with the fields find-or-add treats alike.
template <class T>
struct format_list {
    memory_ref list;
    gal_format_index* index;
    int64_t length;
    int64_t T::*used;
    int64_t T::*maintenance;
    int64_t T::*sheet_id;
};

// The position of the record's format in the list, appending it when there is none: the new
// record starts unused (a sheet definition with its sheet's own use) and hears `duplicate`, which
// answers whether a procedure that may change the record ran; a plain format that names a sheet is
// stored as based on it.
template <class T, class Duplicate, class Defined, class Found>
int64_t find_or_append(galley_rec* doc, const format_list<T>& side, T* record, Duplicate duplicate, Defined defined,
    Found found_record)
{
    if (!is_definition(record->*side.maintenance) && record->*side.sheet_id > 0)
        record->*side.sheet_id = -(record->*side.sheet_id);
    gal_formats_internal::index_probe probe;
    const int64_t found = gal_formats_internal::index_find(doc, side.index, side.list, record, side.length, &probe);
    if (found >= 0) {
        found_record(found);
        return found;
    }
    int64_t position = 0;
    T* added = append_copy(side.list, record, &position);
    added->*side.used = 0;
    const bool duplicate_ran = duplicate(added);
    added = gal_formats_internal::record_at<T>(side.list, position);
    if (is_definition(added->*side.maintenance)) {
        added->*side.used = 1;
        defined(added);
    } else if (added->*side.sheet_id > 0) {
        added->*side.sheet_id = -(added->*side.sheet_id);
    }
    added->*side.maintenance &= kept_maintenance_bits;
    // Beside the use count and the maintenance bits, outside the format part, only a procedure
    // changes the record appended from the one searched for.
    gal_formats_internal::index_note_added(doc, side.index, side.list, side.length, record, probe, !duplicate_ran);
    return position;
}

bool no_par_procs(const par_info* par)
{
    const gal_par_hooks none{};
    return std::memcmp(&par->par_procs, &none, sizeof(none)) == 0;
}

// The small-capitals companion of a format: a copy with the case slots off at the reduced point
// size, found or added like any format.
int64_t find_companion(galley_rec* doc, galley_rec* source, int64_t reason, const style_info* style)
{
    style_info companion = *style;
    const int64_t percent = style->styles[17] == -1 ? small_caps_default_percent : style->styles[17];
    companion.styles[15] = 0;
    companion.styles[16] = 0;
    companion.styles[17] = 0;
    companion.point = ((style->point >> 16) * percent / 100) << 16;
    companion.user_id = 0;
    companion.style_sheet_id = 0;
    companion.small_caps_index = 0;
    companion.maintenance = 0;
    companion.used_ctr = 0;
    init_style(doc, &companion);
    return gal_find_or_add_style(doc, source, reason, &companion);
}

} // namespace

namespace gal_formats_internal {

font_rec* font_of(galley_rec* doc, const style_info* style)
{
    int64_t index = style->font_index;
    if (index < 0 || index >= gal_get_memory_size(doc->fonts))
        index = 0;
    return record_at<font_rec>(doc->fonts, index);
}

void init_style(galley_rec* doc, style_info* style)
{
    if (style->procs.init)
        style->procs.init(doc, style, font_of(doc, style));
}

void add_style_use(galley_rec* doc, int64_t index, int64_t delta)
{
    if (index < 0 || index == gal_no_style || index >= gal_get_memory_size(doc->styles))
        return;
    style_info* style = style_record(doc, index);
    style->used_ctr += delta;
    const int64_t companion = style->small_caps_index;
    if (has_small_caps(style) && companion != index && companion >= 0 && companion < gal_get_memory_size(doc->styles))
        style_record(doc, companion)->used_ctr += delta;
}

void add_par_use(galley_rec* doc, int64_t index, int64_t delta)
{
    if (index < 0 || index == gal_no_style || index >= gal_get_memory_size(doc->pars))
        return;
    par_record(doc, index)->par_used_ctr += delta;
}

void insert_run(memory_ref runs, int64_t position, int64_t offset, uint16_t index)
{
    const int64_t spare = std::min(gal_get_memory_size(runs) / 4, most_spare_records);
    if (gal_get_memory_extra(runs) < spare)
        gal_set_memory_extra(runs, spare);
    auto* run = static_cast<style_run*>(gal_insert_memory(runs, position, 1));
    gal_unlock_memory(runs);
    *run = style_run{};
    run->offset = offset;
    run->index = index;
}

} // namespace gal_formats_internal

// ---- Lookups --------------------------------------------------------------------------------

style_info* gal_style_info_at(galley_rec* doc, int64_t offset)
{
    const int64_t index = gal_find_run(doc->style_runs, offset, nullptr)->index;
    const int64_t count = gal_get_memory_size(doc->styles);
    return static_cast<style_info*>(gal_get_memory_record(doc->styles, index < count ? index : 0, true));
}

par_info* gal_par_info_at(galley_rec* doc, int64_t offset)
{
    const int64_t index = gal_find_run(doc->par_runs, offset, nullptr)->index;
    const int64_t count = gal_get_memory_size(doc->pars);
    return static_cast<par_info*>(gal_get_memory_record(doc->pars, index < count ? index : 0, true));
}

style_info* gal_find_style_by_id(galley_rec* doc, int64_t id, int64_t* index_out)
{
    if (id == 0)
        return nullptr;
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        if (style_record(doc, i)->style_sheet_id != id)
            continue;
        if (index_out)
            *index_out = i;
        return static_cast<style_info*>(gal_get_memory_record(doc->styles, i, true));
    }
    return nullptr;
}

par_info* gal_find_par_by_id(galley_rec* doc, int64_t id)
{
    if (id == 0)
        return nullptr;
    for (int64_t i = 0; i < gal_get_memory_size(doc->pars); ++i)
        if (par_record(doc, i)->par_sheet_id == id)
            return static_cast<par_info*>(gal_get_memory_record(doc->pars, i, true));
    return nullptr;
}

void gal_copy_style_record(memory_ref doc_ref, int64_t index, style_info* buffer)
{
    gal_locked<galley_rec> doc(doc_ref);
    gal_copy_memory_record(doc->styles, index, buffer);
}

void gal_copy_par_record(memory_ref doc_ref, int64_t index, par_info* buffer)
{
    gal_locked<galley_rec> doc(doc_ref);
    gal_copy_memory_record(doc->pars, index, buffer);
}

int64_t gal_style_class_at(memory_ref doc_ref, int64_t offset, int64_t* range_out)
{
    gal_locked<galley_rec> doc(doc_ref);
    offset = gal_fix_offset(doc.get(), offset);
    int64_t position = 0;
    const style_run* run = gal_find_run(doc->style_runs, offset, &position);
    int64_t index = run->index;
    if (index >= gal_get_memory_size(doc->styles))
        index = 0;
    if (range_out) {
        const int64_t next = run_record(doc->style_runs, position + 1)->offset;
        range_out[0] = run->offset;
        range_out[1] = next < doc->text_size ? next : doc->text_size;
    }
    return style_record(doc.get(), index)->class_bits;
}

// ---- Finding and adding ---------------------------------------------------------------------

int64_t gal_find_in_list(memory_ref list, const void* record, int64_t first, int64_t length)
{
    const int64_t count = gal_get_memory_size(list);
    for (int64_t i = first < 0 ? 0 : first; i < count; ++i)
        if (std::memcmp(gal_get_memory_record(list, i, false), record, size_t(length)) == 0)
            return i + 1;
    return 0;
}

int64_t gal_find_or_add_font(galley_rec* doc, font_rec* font)
{
    if (doc->hooks.font_init)
        doc->hooks.font_init(doc, font);
    if (font->font_name[0] == 0 && font->alt_font_name[0] == 0)
        return -1;
    const int64_t count = gal_get_memory_size(doc->fonts);
    for (int64_t i = 0; i < count; ++i) {
        const font_rec* known = record_at<font_rec>(doc->fonts, i);
        if (gal_same_font_name(known, font, 0) && gal_same_font_name(known, font, 1))
            return i;
    }
    int64_t position = 0;
    append_copy(doc->fonts, font, &position);
    return position;
}

int64_t gal_find_or_add_style(galley_rec* doc, galley_rec* source, int64_t reason, style_info* style)
{
    if (!style->procs.init)
        style->procs = doc->globals->default_style.procs;
    init_style(doc, style);
    // The companion index is part of the format: it is found or made before the format is looked
    // up, so that the same small-capitals format always finds its first record.
    style->small_caps_index = has_small_caps(style) ? find_companion(doc, source, reason, style) : 0;
    const format_list<style_info> side{doc->styles, &doc->style_index, gal_style_format_bytes, &style_info::used_ctr,
        &style_info::maintenance, &style_info::style_sheet_id};
    return find_or_append(doc, side, style, [&](style_info* added) {
        const gal_style_duplicate_fn duplicate = added->procs.duplicate;
        if (duplicate)
            duplicate(source, doc, reason, doc->styles, added);
        return may_change(duplicate);
    }, [&](style_info* added) {
        if (has_small_caps(added))
            ++style_record(doc, added->small_caps_index)->used_ctr;
    }, [](int64_t) {});
}

void gal_formats_internal::prepare_par(galley_rec* doc, par_info* par)
{
    if (no_par_procs(par))
        par->par_procs = doc->globals->default_par.par_procs;
    normalise_par(par);
}

int64_t gal_find_or_add_par(galley_rec* doc, galley_rec* source, int64_t reason, par_info* par)
{
    prepare_par(doc, par);
    const format_list<par_info> side{doc->pars, &doc->par_index, gal_par_format_bytes, &par_info::par_used_ctr,
        &par_info::par_maintenance, &par_info::par_sheet_id};
    return find_or_append(doc, side, par, [&](par_info* added) {
        const gal_par_duplicate_proc duplicate = added->par_procs.par_duplicate_proc;
        if (duplicate)
            duplicate(source, doc, reason, doc->pars, added);
        return may_change(duplicate);
    }, [](par_info*) {}, [&](int64_t position) {
        par_info* kept = par_record(doc, position);
        if (!(kept->par_maintenance & gal_par_kept_for_reuse))
            return;
        kept->par_maintenance &= ~gal_par_kept_for_reuse;
        if (kept->par_used_ctr != 0)
            return;
        doc->pars_kept = std::max<int64_t>(doc->pars_kept - 1, 0);
        // A kept record taken up again is added anew: its duplicate procedure hears of it as of an
        // appended one. A procedure that changes the format leaves the index to be rebuilt.
        if (!kept->par_procs.par_duplicate_proc)
            return;
        const par_info before = *kept;
        kept->par_procs.par_duplicate_proc(source, doc, reason, doc->pars, kept);
        if (std::memcmp(&before, par_record(doc, position), size_t(gal_par_format_bytes)) != 0)
            gal_forget_format_index(doc);
    });
}

// ---- Derived formats ------------------------------------------------------------------------

int64_t gal_make_small_caps(galley_rec* doc, galley_rec* source, int64_t reason, const style_info* style)
{
    const int64_t index = find_companion(doc, source, reason, style);
    if (is_definition(style->maintenance))
        ++style_record(doc, index)->used_ctr;
    return index;
}

void gal_apply_overlay_style(galley_rec* doc, const style_info* style, style_info* result, font_rec* font_out,
    int64_t sheet_id)
{
    *result = *style;
    const int64_t id = sheet_id != 0 ? sheet_id : style->styles[21];
    if (style_info* sheet = gal_find_style_by_id(doc, id, nullptr)) {
        if (sheet->font_index != 0)
            result->font_index = sheet->font_index;
        for (int k = 0; k < gal_style_slot_count; ++k)
            if (k != 21)
                result->styles[k] = overlaid_slot(result->styles[k], sheet->styles[k]);
        for (int64_t style_info::*field : {&style_info::point, &style_info::char_width, &style_info::top_extra,
                 &style_info::bot_extra, &style_info::space_extra, &style_info::char_extra})
            if (sheet->*field != 0)
                result->*field = sheet->*field;
        const color_value none{};
        if (std::memcmp(&sheet->fg_color, &none, sizeof(none)) != 0)
            result->fg_color = sheet->fg_color;
        if (std::memcmp(&sheet->bk_color, &none, sizeof(none)) != 0)
            result->bk_color = sheet->bk_color;
        gal_unlock_memory(doc->styles);
    }
    result->styles[21] = 0;
    result->small_caps_index = 0;
    if (result->font_index == -1)
        result->font_index = 0;
    init_style(doc, result);
    if (font_out)
        *font_out = *font_of(doc, result);
}

gal_duplicated_lists gal_duplicate_format_lists(galley_rec* source, galley_rec* target, memory_ref styles,
    memory_ref pars)
{
    gal_duplicated_lists touched{false, false};
    // Records are fetched again for every call: a procedure may change the list.
    for (int64_t i = 0; styles && i < gal_get_memory_size(styles); ++i) {
        auto* style = record_at<style_info>(styles, i);
        if (!style->procs.duplicate)
            continue;
        touched.styles_touched = touched.styles_touched || may_change(style->procs.duplicate);
        style->procs.duplicate(source, target, 1, styles, style);
    }
    const gal_par_duplicate_proc keeping =
        target && target->globals ? target->globals->par_duplicate_keeping_copies : nullptr;
    for (int64_t i = 0; pars && i < gal_get_memory_size(pars); ++i) {
        auto* par = record_at<par_info>(pars, i);
        const gal_par_duplicate_proc duplicate = par->par_procs.par_duplicate_proc;
        if (!duplicate)
            continue;
        touched.pars_touched = touched.pars_touched || (may_change(duplicate) && duplicate != keeping);
        duplicate(source, target, 1, pars, par);
    }
    return touched;
}

namespace {

// Whether the source's formats can pass to the target as they stand: without characters both run
// lists map nothing but the empty paragraph, so the source's runs and use counts hold for the
// target; a target sharing its lists or taking them from another document keeps its own.
bool empty_formats_pass(const galley_rec& source, const galley_rec& target)
{
    return source.text_size == 0 && target.text_size == 0 && source.globals == target.globals && !target.source_doc &&
           target.share_count == 0 && !(target.disposal_bits & gal_dispose_shared_lists);
}

// The lists an empty document's formats are held in.
constexpr memory_ref galley_rec::*empty_format_lists[] = {&galley_rec::styles, &galley_rec::pars, &galley_rec::fonts,
    &galley_rec::named_styles, &galley_rec::style_runs, &galley_rec::par_runs};

// After the target took the source's lists: the fields that go with them, the records' holds
// (objects, links) taken once more, the change counted.
void take_empty_format_fields(galley_rec* source, galley_rec* doc, memory_ref target_ref)
{
    doc->default_style = source->default_style;
    doc->insert_style = source->insert_style;
    doc->named_style_position = source->named_style_position;
    doc->pars_kept = source->pars_kept;
    gal_forget_format_index(doc);
    const gal_duplicated_lists touched = gal_duplicate_format_lists(source, doc, doc->styles, doc->pars);
    // Lists the duplicate procedures left as the source's take the source's index. Each list, a
    // copy of the source's, is still that where no procedure ran that could change it.
    index_take_equal(doc, &doc->style_index, doc->styles, source, &source->style_index, source->styles,
        gal_style_format_bytes, !touched.styles_touched);
    index_take_equal(doc, &doc->par_index, doc->pars, source, &source->par_index, source->pars, gal_par_format_bytes,
        !touched.pars_touched);
    gal_count_change(*doc);
    gal_invalidate_range(target_ref, 0, 0);
}

} // namespace

bool gal_copy_empty_formats(memory_ref source_ref, memory_ref target_ref)
{
    if (!source_ref || !target_ref || source_ref == target_ref)
        return false;
    gal_locked<galley_rec> source(source_ref);
    gal_locked<galley_rec> target(target_ref);
    if (!empty_formats_pass(*source, *target))
        return false;
    galley_rec* doc = target.get();
    const auto& lists = empty_format_lists;
    memory_ref copies[std::size(lists)] = {};
    // Every copy is made before anything changes: a failure leaves the target as it was.
    gal_with_frame(doc->globals->manager, target_ref, [&] {
        try {
            for (std::size_t i = 0; i < std::size(lists); ++i)
                copies[i] = gal_duplicate_memory_id(source.get()->*lists[i], doc->memory_id);
        } catch (...) {
            for (memory_ref copy : copies)
                gal_dispose_if(copy);
            throw;
        }
    });
    gal_call_format_procs(doc, doc->globals, gal_format_lists_replaced, doc->styles, doc->pars);
    for (std::size_t i = 0; i < std::size(lists); ++i)
        gal_dispose_memory(std::exchange(doc->*lists[i], copies[i]));
    take_empty_format_fields(source.get(), doc, target_ref);
    return true;
}

bool gal_renew_empty_formats(memory_ref source_ref, memory_ref target_ref)
{
    if (!source_ref || !target_ref || source_ref == target_ref)
        return false;
    gal_locked<galley_rec> source(source_ref);
    gal_locked<galley_rec> target(target_ref);
    if (!empty_formats_pass(*source, *target))
        return false;
    galley_rec* doc = target.get();
    // As gal_copy_empty_formats: the procedures hear of the records replaced, then of the copies.
    gal_call_format_procs(doc, doc->globals, gal_format_lists_replaced, doc->styles, doc->pars);
    for (memory_ref galley_rec::*list : empty_format_lists)
        gal_copy_memory_changes(source.get()->*list, doc->*list);
    take_empty_format_fields(source.get(), doc, target_ref);
    doc->anchor = 0;
    doc->chars_inserted = 0;
    doc->attributes &= ~gal_attr_formats_changed;
    return true;
}
