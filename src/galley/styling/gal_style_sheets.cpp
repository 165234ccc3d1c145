// Style sheets: character and paragraph formats kept in the format lists under a positive id,
// applied by number so that the text's formats are based on them (-id), and changed so that every
// format based on a sheet follows it in the fields the text did not change since.
//
// Removing a sheet makes the formats based on it plain, and named styles let go of it: an id freed
// that way may be given to a new sheet without the old text following the new one.

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/styling/gal_styling_internal.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <set>

using namespace gal_styling_internal;
using gal_formats_internal::style_record;
using gal_formats_internal::par_record;

namespace {

// Keeps sheets as ordinary records of the two format lists, told apart by the sign of their id:
// positive for a definition, negative for a format based on it, 0 for neither. Each public
// function enters through on_sheet_document, which locks the document, and then runs a helper that
// reaches character or paragraph fields through sheet_side. Adding goes through find-or-add and
// applying goes through the normal set call with a full mask. Changing or removing a sheet writes
// to records in place, so it must then fold equal records, tidy the runs and count the change, in
// that order.
constexpr int64_t sheet_definition_bit = 0x2;
// Of the maintenance value a caller passes in, only these bits reach a new definition; the rest
// give way to the definition bit. For example 0x5004 becomes 0x5002.
constexpr int64_t kept_maintenance_bits = 0xF000;
// Index into style_info::styles. When that entry is not 0, the format has a companion record whose
// list index is in small_caps_index.
constexpr int sheet_small_caps_slot = 17;

// What the character and paragraph sides have alike.
template <class T>
struct sheet_side;

// Gives the templates below one set of names for the character fields and calls, so that each
// sheet operation is written once for both kinds.
template <>
struct sheet_side<style_info> {
    static memory_ref list(galley_rec* doc) { return doc->styles; }
    static memory_ref runs(galley_rec* doc) { return doc->style_runs; }
    // Returned as a reference, so that the same accessor reads an id and overwrites it in the
    // list.
    static int64_t& id(style_info* record) { return record->style_sheet_id; }
    // Named styles hold the id in 16 bits, which is why next_id gives out none above
    // gal_max_sheet_id.
    static int16_t& named_sheet(named_style_rec* named) { return named->char_sheet; }
    static void fill(style_info* record, uint8_t byte) { gal_fill_style_info(record, byte); }
    static int64_t set(galley_rec* doc, const gal_select_pair* range, const style_info* value, const style_info* mask,
        int16_t draw_mode)
    {
        return set_style(doc, range, value, mask, draw_mode);
    }
    static void get(galley_rec* doc, const gal_select_pair* range, style_info* value, style_info* mask)
    {
        get_style(doc, range, 0, value, mask);
    }
    // Character sheets have no adjust procedure; the empty body lets apply_number treat both kinds
    // alike.
    static void adjust(galley_rec*, style_info*) {}
    static constexpr int64_t format_bytes = gal_style_format_bytes;
};

template <>
struct sheet_side<par_info> {
    static memory_ref list(galley_rec* doc) { return doc->pars; }
    static memory_ref runs(galley_rec* doc) { return doc->par_runs; }
    static int64_t& id(par_info* record) { return record->par_sheet_id; }
    static int16_t& named_sheet(named_style_rec* named) { return named->par_sheet; }
    static void fill(par_info* record, uint8_t byte) { gal_fill_par_info(record, byte); }
    static int64_t set(galley_rec* doc, const gal_select_pair* range, const par_info* value, const par_info* mask,
        int16_t draw_mode)
    {
        return set_par(doc, range, value, mask, draw_mode);
    }
    static void get(galley_rec* doc, const gal_select_pair* range, par_info* value, par_info* mask)
    {
        get_par(doc, range, 0, value, mask);
    }
    // A paragraph sheet's adjust procedure sees the copy that is applied.
    static void adjust(galley_rec* doc, par_info* sheet)
    {
        if (sheet->par_procs.par_adjust_proc)
            sheet->par_procs.par_adjust_proc(doc, sheet);
    }
    static constexpr int64_t format_bytes = gal_par_format_bytes;
};

// The pointer leads into the list itself, so a write through it changes the format for every run
// that has this index. Callers fetch it again by index instead of holding it across calls that may
// add records.
template <class T>
T* record_at(galley_rec* doc, int64_t index)
{
    return static_cast<T*>(gal_get_memory_record(sheet_side<T>::list(doc), index, false));
}

template <class T>
int64_t count_of(galley_rec* doc)
{
    return gal_get_memory_size(sheet_side<T>::list(doc));
}

// The list position of sheet id's definition, -1 when there is none.
template <class T>
int64_t sheet_position(galley_rec* doc, int64_t id)
{
    // Plain formats carry 0 and based ones a negative id, so without this test a search for 0
    // would answer the first plain format as if it were a sheet.
    if (id <= 0)
        return -1;
    for (int64_t i = 0; i < count_of<T>(doc); ++i)
        if (sheet_side<T>::id(record_at<T>(doc, i)) == id)
            return i;
    return -1;
}

template <class T>
int64_t largest_id(galley_rec* doc)
{
    // Starting from 0 keeps negative ids out of the result; a document without sheets answers 0,
    // and its first new id is then 1.
    int64_t largest = 0;
    for (int64_t i = 0; i < count_of<T>(doc); ++i)
        largest = std::max(largest, sheet_side<T>::id(record_at<T>(doc, i)));
    return largest;
}

// One more than the largest id; past the largest id a 16-bit value holds, the lowest free one
// (0 when there is none).
template <class T>
int64_t next_id(galley_rec* doc)
{
    const int64_t largest = largest_id<T>(doc);
    // Gaps are left alone while there is room above: with ids 1, 2 and 5 the next one is 6, not 3.
    // Once the largest id equals gal_max_sheet_id, the search below gives 3.
    if (largest < gal_max_sheet_id)
        return largest + 1;
    // Zero and negative ids land in the set too, without effect, because the search starts at 1.
    std::set<int64_t> taken;
    for (int64_t i = 0; i < count_of<T>(doc); ++i)
        taken.insert(sheet_side<T>::id(record_at<T>(doc, i)));
    for (int64_t id = 1; id <= gal_max_sheet_id; ++id)
        if (!taken.count(id))
            return id;
    return 0;
}

template <class T>
int64_t count_sheets(galley_rec* doc)
{
    int64_t count = 0;
    for (int64_t i = 0; i < count_of<T>(doc); ++i)
        count += sheet_side<T>::id(record_at<T>(doc, i)) > 0 ? 1 : 0;
    return count;
}

// Counts n from 0 over the definitions in list order, and answers the sheet's id, or 0 when n is
// past the last one. The buffer may be null when just the id is wanted.
template <class T>
int64_t nth_sheet(galley_rec* doc, int64_t n, T* buffer)
{
    for (int64_t i = 0; i < count_of<T>(doc); ++i) {
        T* record = record_at<T>(doc, i);
        // The order of the two tests matters: n goes down just for definitions. With ids 0, 4, -4,
        // 7 and n = 1, sheet 4 brings n to 0, -4 is passed over and 7 is answered.
        if (sheet_side<T>::id(record) <= 0 || n-- != 0)
            continue;
        if (buffer)
            *buffer = *record;
        return sheet_side<T>::id(record);
    }
    return 0;
}

// Answers 1 or 0, and leaves the buffer as it was when the id is unknown. A null buffer makes this
// a plain test for existence.
template <class T>
int64_t find_sheet(galley_rec* doc, int64_t id, T* buffer)
{
    const int64_t position = sheet_position<T>(doc, id);
    if (position < 0)
        return 0;
    if (buffer)
        *buffer = *record_at<T>(doc, position);
    return 1;
}

// The first sheet equal to key in the units a mask selects.
template <class T>
int64_t find_in_list(galley_rec* doc, const T* key, const T& mask)
{
    for (int64_t i = 0; i < count_of<T>(doc); ++i) {
        T* record = record_at<T>(doc, i);
        // The id test keeps out formats merely based on a sheet, which can equal the key in all
        // the compared fields.
        if (sheet_side<T>::id(record) > 0 && gal_masked_compare(record, key, &mask, nullptr, sheet_side<T>::format_bytes))
            return sheet_side<T>::id(record);
    }
    return 0;
}

// Applies a copy of sheet id with a full mask while the applying-sheet bit is set.
template <class T>
int64_t apply_number(galley_rec* doc, const gal_select_pair* range, int64_t id, int16_t draw_mode)
{
    T sheet;
    if (!find_sheet(doc, id, &sheet))
        return 0;
    // Works on the local copy, so whatever the procedure alters reaches the text but not the
    // stored definition.
    sheet_side<T>::adjust(doc, &sheet);
    T mask;
    sheet_side<T>::fill(&mask, 0xFF);
    // Has to live until set returns. The copy goes out with the definition's positive id, and the
    // bit in the document's state marks the call as the applying of a sheet. The destructor leaves
    // the bit set if it was set before, so nested use works.
    const applying_sheet applying(doc);
    return sheet_side<T>::set(doc, range, &sheet, &mask, draw_mode);
}

// The absolute sheet id of the selection's common format; answers whether it is common.
template <class T>
int64_t sheet_number(galley_rec* doc, const gal_select_pair* range, int64_t* id_out)
{
    T value;
    T mask;
    sheet_side<T>::get(doc, range, &value, &mask);
    const int64_t id = sheet_side<T>::id(&value);
    *id_out = id < 0 ? -id : id;
    // The id counts as common when every bit of its mask field is set, which reads as -1 in a
    // signed 64-bit field.
    return sheet_side<T>::id(&mask) == -1 ? 1 : 0;
}

// The template given, or a full mask.
template <class T>
T mask_from(const T* mask_template)
{
    T mask;
    if (mask_template)
        mask = *mask_template;
    else
        sheet_side<T>::fill(&mask, 0xFF);
    return mask;
}

// The unnamed pointer only selects the overload; remove_sheet passes a typed null and it is never
// read.
void fold(galley_rec* doc, const style_info*) { fold_duplicate_styles(doc); }
void fold(galley_rec* doc, const par_info*) { fold_duplicate_pars(doc); }
void tidy(galley_rec* doc, const style_info*) { gal_tidy_runs(doc, true, false); }
void tidy(galley_rec* doc, const par_info*) { gal_tidy_runs(doc, false, true); }

// Turns the definition and all formats based on it into plain formats without altering how they
// look. An unknown id changes nothing, not even the change count.
template <class T>
void remove_sheet(galley_rec* doc, int64_t id)
{
    const int64_t position = sheet_position<T>(doc, id);
    if (position < 0)
        return;
    sheet_side<T>::id(record_at<T>(doc, position)) = 0;
    // Takes one use off the record that was the definition; the uses by text runs stay counted, so
    // text that still points at it keeps its format.
    if constexpr (std::is_same_v<T, style_info>)
        gal_formats_internal::add_style_use(doc, position, -1);
    else
        gal_formats_internal::add_par_use(doc, position, -1);
    // Every -id must go, since a format left with it would follow whichever sheet is given this id
    // next.
    for (int64_t i = 0; i < count_of<T>(doc); ++i)
        if (sheet_side<T>::id(record_at<T>(doc, i)) == -id)
            sheet_side<T>::id(record_at<T>(doc, i)) = 0;
    for (int64_t i = 0; i < gal_get_memory_size(doc->named_styles); ++i) {
        auto* named = static_cast<named_style_rec*>(gal_get_memory_record(doc->named_styles, i, false));
        if (sheet_side<T>::named_sheet(named) == id)
            sheet_side<T>::named_sheet(named) = 0;
    }
    // Formats that differed only in their id are now equal. Folding points their runs at the
    // earlier record, and the tidy-up can then remove the unused copies, so it has to come second.
    fold(doc, static_cast<const T*>(nullptr));
    tidy(doc, static_cast<const T*>(nullptr));
    gal_count_change(*doc);
}

// The text that uses sheet id, directly or through formats based on it: invalidated, and drawn
// whole with a draw mode.
template <class T>
void refresh_sheet_text(galley_rec* doc, int64_t id, int16_t draw_mode)
{
    memory_ref runs = sheet_side<T>::runs(doc);
    // Start at the text's end and end at 0 describe an empty range, which the test after the loop
    // recognises when no run uses the sheet.
    int64_t start = doc->text_size;
    int64_t end = 0;
    // The last entry is read only as the end of the run before it, so the loop stops one short,
    // and a list with fewer than two entries gives no range.
    for (int64_t i = 0; i + 1 < gal_get_memory_size(runs); ++i) {
        const style_run* run = gal_formats_internal::run_record(runs, i);
        // An index outside the list is read as record 0, the same rule that style_at and par_at
        // follow.
        const int64_t index = run->index < count_of<T>(doc) ? run->index : 0;
        const int64_t sheet = sheet_side<T>::id(record_at<T>(doc, index));
        if (sheet != id && sheet != -id)
            continue;
        // Builds one range that spans all the uses: runs at 10 to 20 and 50 to 60 give 10 to 60,
        // with the text between them included.
        start = std::min(start, run->offset);
        end = std::max(end, std::min(gal_formats_internal::run_record(runs, i + 1)->offset, doc->text_size));
    }
    if (end <= start)
        return;
    gal_invalidate_range(doc->own_ref, start, end);
    draw_changed(doc, 0, doc->text_size, draw_mode);
}

// After a format changed in place (from `before`): its small-capitals companion is made again and
// the format's uses move from the old companion to the new one.
void renew_companion(galley_rec* doc, int64_t index, const style_info& before)
{
    gal_forget_format_index(doc);
    // Each use of the format is also counted on its companion. A format used 3 times takes 3 from
    // the old companion and adds 3 to the new one; if both are the same record, its count ends
    // where it began.
    const int64_t uses = style_record(doc, index)->used_ctr;
    const int64_t old = before.small_caps_index;
    if (before.styles[sheet_small_caps_slot] && old >= 0 && old < count_of<style_info>(doc) && old != index)
        style_record(doc, old)->used_ctr -= uses;
    style_info format = *style_record(doc, index);
    if (!format.styles[sheet_small_caps_slot]) {
        style_record(doc, index)->small_caps_index = 0;
        return;
    }
    // Clears the maintenance bits in the copy handed over, so the companion is not made from a
    // format marked as a sheet definition.
    format.maintenance = 0;
    const int64_t companion = gal_make_small_caps(doc, doc, gal_reason_change, &format);
    // Both records are looked up by index again, because making the companion may have added a
    // record to the list.
    style_record(doc, index)->small_caps_index = companion;
    style_record(doc, companion)->used_ctr += uses;
    // Dropped a second time, as the lines above have written to records since the first.
    gal_forget_format_index(doc);
}

// Replaces the definition in place, then carries the difference into every format based on it. An
// unknown id or a sheet equal to the old one returns before the list is touched.
void change_style(galley_rec* doc, int64_t id, const style_info* given, const font_rec* font, int16_t draw_mode)
{
    const int64_t position = sheet_position<style_info>(doc, id);
    if (position < 0)
        return;
    const style_info old_sheet = *style_record(doc, position);
    style_info sheet = *given;
    // The id, maintenance bits, use count and companion index belong to the stored record, so
    // whatever the caller has in these fields is ignored.
    sheet.style_sheet_id = id;
    sheet.maintenance = old_sheet.maintenance;
    sheet.used_ctr = old_sheet.used_ctr;
    sheet.small_caps_index = old_sheet.small_caps_index;
    if (font) {
        font_rec copy = *font;
        const int64_t font_index = gal_find_or_add_font(doc, &copy);
        // A negative answer leaves the font index that the caller's style came with.
        if (font_index >= 0)
            sheet.font_index = static_cast<int16_t>(font_index);
    }
    if (!sheet.procs.init)
        sheet.procs = doc->globals->default_style.procs;
    // Must come before the comparison, so that the fields it fills are compared in their final
    // form and not as the caller left them.
    gal_formats_internal::init_style(doc, &sheet);
    // A sheet changed to what it is changes no format based on it and no line that uses it.
    if (std::memcmp(&sheet, &old_sheet, gal_style_format_bytes) == 0)
        return;
    *style_record(doc, position) = sheet;
    renew_companion(doc, position, old_sheet);
    // Read again because renew_companion may have stored another companion index in the record.
    sheet = *style_record(doc, position);

    // The size is asked for on every pass, since renew_companion can add records while the loop
    // runs. The definition itself is passed over because its id is positive.
    for (int64_t i = 0; i < count_of<style_info>(doc); ++i) {
        const style_info before = *style_record(doc, i);
        // Formats that carry an embedded object are left as they are, even when based on this
        // sheet.
        if (before.style_sheet_id != -id || before.embed_object != 0)
            continue;
        // The fields the format still shares with the old sheet follow the new one.
        style_info mask;
        gal_fill_style_info(&mask, 0xFF);
        // Leaves set the units in which the format equals the old sheet. If the sheet goes from
        // font index 3 to 5, a based format with 3 takes 5, while one with 4 keeps 4.
        gal_build_mask(&before, &old_sheet, &mask, 0, 0);
        whole_colours(&mask);
        // With the id taken over, the format would become a second definition of the sheet instead
        // of staying based on it. The companion index is kept out because the sheet's companion is
        // not this format's.
        mask_field(&mask, &style_info::style_sheet_id, 0);
        mask_field(&mask, &style_info::small_caps_index, 0);
        style_info after = before;
        gal_merge_by_mask(&after, &sheet, &mask, gal_style_format_bytes);
        // Merging can give a mix of fields that neither format had, so the format is initialised
        // again before it is stored.
        gal_formats_internal::init_style(doc, &after);
        *style_record(doc, i) = after;
        renew_companion(doc, i, before);
    }
    fold_duplicate_styles(doc);
    gal_tidy_runs(doc, true, false);
    gal_count_change(*doc);
    // Comes last because it finds the text through run indexes, which folding and tidying may have
    // changed.
    refresh_sheet_text<style_info>(doc, id, draw_mode);
}

// Follows the same course as change_style, without fonts or companions. It has no early return for
// an equal sheet, so each call with a known id counts as a change and refreshes the text.
void change_par_style(galley_rec* doc, int64_t id, const par_info* given, int16_t draw_mode)
{
    const int64_t position = sheet_position<par_info>(doc, id);
    if (position < 0)
        return;
    const par_info old_sheet = *par_record(doc, position);
    par_info sheet = *given;
    // As on the character side, identity and counters stay those of the stored record.
    sheet.par_sheet_id = id;
    sheet.par_maintenance = old_sheet.par_maintenance;
    sheet.par_used_ctr = old_sheet.par_used_ctr;
    *par_record(doc, position) = sheet;
    for (int64_t i = 0; i < count_of<par_info>(doc); ++i) {
        const par_info before = *par_record(doc, i);
        if (before.par_sheet_id != -id)
            continue;
        par_info mask;
        gal_fill_par_info(&mask, 0xFF);
        gal_build_mask(&before, &old_sheet, &mask, 1, 0);
        mask_field(&mask, &par_info::par_sheet_id, 0);
        par_info after = before;
        // Called before the merge with the format and its mask both open to change, so the
        // procedure can still decide which fields follow the sheet.
        if (sheet.par_procs.par_sheet_proc)
            sheet.par_procs.par_sheet_proc(doc, &sheet, &after, &mask);
        gal_merge_by_mask(&after, &sheet, &mask, gal_par_format_bytes);
        *par_record(doc, i) = after;
    }
    fold_duplicate_pars(doc);
    gal_tidy_runs(doc, false, true);
    gal_count_change(*doc);
    refresh_sheet_text<par_info>(doc, id, draw_mode);
}

// Holds the lock while the work runs inside the document's frame. The record pointer handed to the
// work is good only for that time, so results leave as values or through the caller's buffers.
template <class Work>
decltype(auto) on_sheet_document(memory_ref doc_ref, Work&& work)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&] { return work(doc.get()); });
}

} // namespace

// ---- Character sheets -----------------------------------------------------------------------

int64_t gal_add_style(memory_ref doc_ref, const style_info* style, const font_rec* font)
{
    return on_sheet_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        const int64_t id = next_id<style_info>(doc);
        if (id == 0)
            return 0;
        // The caller's style stays untouched; id, bits, count and font are set in this copy.
        style_info sheet = *style;
        sheet.style_sheet_id = id;
        sheet.maintenance = (sheet.maintenance & kept_maintenance_bits) | sheet_definition_bit;
        sheet.used_ctr = 0;
        if (font) {
            // A copy is passed because the font call takes a pointer it may write through, while
            // the caller's record is const.
            font_rec copy = *font;
            const int64_t font_index = gal_find_or_add_font(doc, &copy);
            if (font_index >= 0)
                sheet.font_index = static_cast<int16_t>(font_index);
        }
        gal_find_or_add_style(doc, doc, gal_reason_sheet, &sheet);
        gal_count_change(*doc);
        return id;
    });
}

void gal_remove_style(memory_ref doc, int64_t id)
{
    on_sheet_document(doc, [&](galley_rec* d) { remove_sheet<style_info>(d, id); });
}

int64_t gal_count_styles(memory_ref doc) { return on_sheet_document(doc, count_sheets<style_info>); }
int64_t gal_max_style_id(memory_ref doc) { return on_sheet_document(doc, largest_id<style_info>); }

int64_t gal_find_style_info(memory_ref doc, int64_t id, style_info* buffer)
{
    return on_sheet_document(doc, [&](galley_rec* d) { return find_sheet(d, id, buffer); });
}

int64_t gal_get_nth_style(memory_ref doc, int64_t n, style_info* buffer)
{
    return on_sheet_document(doc, [&](galley_rec* d) { return nth_sheet(d, n, buffer); });
}

void gal_change_style(memory_ref doc, int64_t id, const style_info* style, const font_rec* font, int16_t draw_mode)
{
    on_sheet_document(doc, [&](galley_rec* d) { change_style(d, id, style, font, draw_mode); });
}

// Answers 0 for an unknown id without touching the text, otherwise what set_style answers.
int64_t gal_apply_style_number(memory_ref doc, const gal_select_pair* range, int64_t id, int16_t draw_mode)
{
    return on_sheet_document(doc, [&](galley_rec* d) { return apply_number<style_info>(d, range, id, draw_mode); });
}

int64_t gal_get_style_number(memory_ref doc, const gal_select_pair* range, int64_t* id_out)
{
    return on_sheet_document(doc, [&](galley_rec* d) { return sheet_number<style_info>(d, range, id_out); });
}

int64_t gal_find_style_in_list(memory_ref doc, const style_info* key, const style_info* mask_template)
{
    return on_sheet_document(doc, [&](galley_rec* d) {
        // The template narrows the comparison further; the fields cleared below stay out even if
        // it selects them.
        style_info mask = mask_from(mask_template);
        // Derived and reserved fields never decide whether a format is a sheet's.
        for (auto field : {&style_info::ascent, &style_info::descent, &style_info::leading})
            mask_field(&mask, field, 0);
        // The key is usually not a sheet, so its id could not match a definition's.
        for (auto field : {&style_info::style_sheet_id, &style_info::machine_var, &style_info::machine_var2})
            mask_field(&mask, field, 0);
        mask_field(&mask, &style_info::future, 0);
        return find_in_list(d, key, mask);
    });
}

// ---- Paragraph sheets -----------------------------------------------------------------------

int64_t gal_add_par_style(memory_ref doc_ref, const par_info* par)
{
    return on_sheet_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        const int64_t id = next_id<par_info>(doc);
        if (id == 0)
            return 0;
        // Same steps as for a character sheet, with the id drawn from the paragraph list. The two
        // kinds number separately, so both may have a sheet 1.
        par_info sheet = *par;
        sheet.par_sheet_id = id;
        sheet.par_maintenance = (sheet.par_maintenance & kept_maintenance_bits) | sheet_definition_bit;
        sheet.par_used_ctr = 0;
        gal_find_or_add_par(doc, doc, gal_reason_sheet, &sheet);
        gal_count_change(*doc);
        return id;
    });
}

void gal_remove_par_style(memory_ref doc, int64_t id)
{
    on_sheet_document(doc, [&](galley_rec* d) { remove_sheet<par_info>(d, id); });
}

int64_t gal_count_par_styles(memory_ref doc) { return on_sheet_document(doc, count_sheets<par_info>); }
int64_t gal_max_par_style_id(memory_ref doc) { return on_sheet_document(doc, largest_id<par_info>); }

int64_t gal_find_par_info(memory_ref doc, int64_t id, par_info* buffer)
{
    return on_sheet_document(doc, [&](galley_rec* d) { return find_sheet(d, id, buffer); });
}

int64_t gal_get_nth_par_style(memory_ref doc, int64_t n, par_info* buffer)
{
    return on_sheet_document(doc, [&](galley_rec* d) { return nth_sheet(d, n, buffer); });
}

void gal_change_par_style(memory_ref doc, int64_t id, const par_info* par, int16_t draw_mode)
{
    on_sheet_document(doc, [&](galley_rec* d) { change_par_style(d, id, par, draw_mode); });
}

int64_t gal_apply_par_style_number(memory_ref doc, const gal_select_pair* range, int64_t id, int16_t draw_mode)
{
    return on_sheet_document(doc, [&](galley_rec* d) { return apply_number<par_info>(d, range, id, draw_mode); });
}

int64_t gal_get_par_style_number(memory_ref doc, const gal_select_pair* range, int64_t* id_out)
{
    return on_sheet_document(doc, [&](galley_rec* d) { return sheet_number<par_info>(d, range, id_out); });
}

int64_t gal_find_par_style_in_list(memory_ref doc, const par_info* key, const par_info* mask_template)
{
    return on_sheet_document(doc, [&](galley_rec* d) {
        par_info mask = mask_from(mask_template);
        // The only field cleared here; all the others count unless the template leaves them out.
        mask_field(&mask, &par_info::par_sheet_id, 0);
        return find_in_list(d, key, mask);
    });
}
