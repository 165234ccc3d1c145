// Named styles: a name of up to 63 characters bound to a character sheet and/or a paragraph sheet.
// A sheet bound to a named style carries the named style's index. Named styles take no use of
// their sheets (a sheet's own use keeps it), and deleting one renumbers the indexes the formats
// carry.

#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/styling/gal_styling_internal.h"

#include <algorithm>
#include <cstring>

using namespace gal_styling_internal;

namespace {

// Keeps a list of names bound to sheet numbers, together with the index that the sheets' format
// records carry back to it. Indexes count from 1, with 0 for none, while the list itself counts
// from 0, so callers check valid_index before reaching a record here. set_named and deletion must
// update both sides: the list and the indexes in the style and paragraph records. Lookups by
// selection read those indexes or compare sheet numbers, and applying a style hands its sheet
// numbers to the sheet operations.
named_style_rec* named_at(galley_rec* doc, int64_t index)
{
    return static_cast<named_style_rec*>(gal_get_memory_record(doc->named_styles, index - 1, false));
}

int64_t named_count(galley_rec* doc) { return gal_get_memory_size(doc->named_styles); }

bool valid_index(galley_rec* doc, int64_t index) { return index >= 1 && index <= named_count(doc); }

void store_name(named_style_rec* named, const char16_t* name)
{
    // The field is cleared first so that a shorter name leaves no tail of the longer one it
    // replaces.
    std::memset(named->name, 0, sizeof(named->name));
    const int64_t length = std::min(gal_text_length(name), gal_named_style_chars);
    std::copy(name, name + length, named->name);
}

// The length of a stored name, never read past its field (a name read from a file may lack its
// terminator).
int64_t stored_length(const named_style_rec* named)
{
    const char16_t* end = std::find(named->name, named->name + gal_named_style_chars, u'\0');
    return end - named->name;
}

// The name asked for is cut to the same length as a stored one, so a name of 70 characters finds
// the style that was stored under its first 63. The comparison is exact, case included.
bool same_name(const named_style_rec* named, const char16_t* name)
{
    const int64_t length = std::min(gal_text_length(name), gal_named_style_chars);
    return stored_length(named) == length && std::equal(name, name + length, named->name);
}

// The lowest index wins if two styles bear the same name; 0 means not found.
int64_t find_by_name(galley_rec* doc, const char16_t* name)
{
    for (int64_t i = 1; i <= named_count(doc); ++i)
        if (same_name(named_at(doc, i), name))
            return i;
    return 0;
}

// Sets the named-style index of the definition of a sheet (when it exists).
void bind_style_sheet(galley_rec* doc, int64_t id, int64_t index)
{
    // The test id > 0 keeps a missing sheet from marking the formats that have no sheet. All
    // records with the number are set, not just the first.
    for (int64_t i = 0; id > 0 && i < gal_get_memory_size(doc->styles); ++i)
        if (gal_formats_internal::style_record(doc, i)->style_sheet_id == id)
            gal_formats_internal::style_record(doc, i)->named_style_index = index;
}

void bind_par_sheet(galley_rec* doc, int64_t id, int64_t index)
{
    for (int64_t i = 0; id > 0 && i < gal_get_memory_size(doc->pars); ++i)
        if (gal_formats_internal::par_record(doc, i)->par_sheet_id == id)
            gal_formats_internal::par_record(doc, i)->par_named_style = index;
}

// A named-style index as it stands after named style `removed` went.
int64_t renumbered(int64_t index, int64_t removed)
{
    // After style 2 is removed, 1 stays 1, 2 becomes 0 and 3 becomes 2.
    if (index == removed)
        return 0;
    return index > removed ? index - 1 : index;
}

// Creates the style or rebinds the one that has this name, and answers its index in either case.
int64_t set_named(galley_rec* doc, const char16_t* name, int64_t style_id, int64_t par_id)
{
    int64_t index = find_by_name(doc, name);
    if (index == 0) {
        auto* added = static_cast<named_style_rec*>(gal_append_memory(doc->named_styles, 1, true));
        gal_unlock_memory(doc->named_styles);
        store_name(added, name);
        // The new record is the last one, so the count after appending is its index.
        index = named_count(doc);
    } else {
        // The sheets it named before are let go.
        const named_style_rec before = *named_at(doc, index);
        // Releasing comes before binding below: a sheet that the style keeps is set to 0 here and
        // gets its index back there.
        bind_style_sheet(doc, before.char_sheet, 0);
        bind_par_sheet(doc, before.par_sheet, 0);
    }
    named_style_rec* named = named_at(doc, index);
    // Numbers are held to 0 through gal_max_sheet_id before narrowing to 16 bits; -3 becomes 0,
    // which binds no sheet.
    named->char_sheet = static_cast<int16_t>(std::clamp<int64_t>(style_id, 0, gal_max_sheet_id));
    named->par_sheet = static_cast<int16_t>(std::clamp<int64_t>(par_id, 0, gal_max_sheet_id));
    // A sheet carries one index, so binding it to a second named style replaces the first style's
    // index in its records.
    bind_style_sheet(doc, named->char_sheet, index);
    bind_par_sheet(doc, named->par_sheet, index);
    // The binding changed format records in place, so lookups by content must start afresh.
    gal_forget_format_index(doc);
    return index;
}

// Keeps the document locked and inside a frame while work runs, and passes its answer on.
template <class Work>
decltype(auto) on_document(memory_ref doc_ref, Work&& work)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&] { return work(doc.get()); });
}

} // namespace

int64_t gal_add_named_style(memory_ref doc, const char16_t* name, const style_info* style, const font_rec* font,
    const par_info* par)
{
    // The sheets are added first because the named style stores their numbers. A null style or par
    // gives number 0, no sheet of that kind, and font is used only along with style.
    const int64_t style_id = style ? gal_add_style(doc, style, font) : 0;
    const int64_t par_id = par ? gal_add_par_style(doc, par) : 0;
    return gal_set_named_style(doc, name, style_id, par_id);
}

int64_t gal_set_named_style(memory_ref doc, const char16_t* name, int64_t style_id, int64_t par_id)
{
    return on_document(doc, [&](galley_rec* d) { return set_named(d, name, style_id, par_id); });
}

int64_t gal_find_named_style(memory_ref doc, const char16_t* name)
{
    return on_document(doc, [&](galley_rec* d) -> int64_t {
        // With a name this is a plain lookup; null asks for the named style of the selection
        // instead.
        if (name)
            return find_by_name(d, name);
        style_info style;
        style_info style_mask;
        get_style(d, nullptr, 0, &style, &style_mask);
        // The index counts only if the whole selection agrees on it, which a mask of -1 says. The
        // character format is asked first, so its style wins over a different one found through
        // the paragraphs.
        if (style.named_style_index != 0 && style_mask.named_style_index == -1)
            return style.named_style_index;
        par_info par;
        par_info par_mask;
        get_par(d, nullptr, 0, &par, &par_mask);
        if (par.par_named_style != 0 && par_mask.par_named_style == -1)
            return par.par_named_style;
        return 0;
    });
}

// An index that names no style does nothing, and a sheet number of 0 leaves that side of the
// format as it is.
void gal_apply_named_style(memory_ref doc, const gal_select_pair* range, int64_t index, int16_t draw_mode)
{
    named_style_rec named;
    if (!gal_get_named_style(doc, index, &named))
        return;
    // Drawn once: after the paragraph sheet when there is one.
    if (named.char_sheet != 0)
        gal_apply_style_number(doc, range, named.char_sheet, named.par_sheet != 0 ? gal_draw_none : draw_mode);
    if (named.par_sheet != 0)
        gal_apply_par_style_number(doc, range, named.par_sheet, draw_mode);
}

void gal_apply_named_style_by_name(memory_ref doc, const gal_select_pair* range, const char16_t* name,
    int16_t draw_mode)
{
    // A null name reaches the selection lookup, so it applies again the style the selection
    // already has.
    const int64_t index = gal_find_named_style(doc, name);
    if (index != 0)
        gal_apply_named_style(doc, range, index, draw_mode);
}

// Hands out a copy, so the caller's record does not follow later renames or deletions.
int64_t gal_get_named_style(memory_ref doc, int64_t index, named_style_rec* out)
{
    return on_document(doc, [&](galley_rec* d) -> int64_t {
        if (!valid_index(d, index))
            return 0;
        *out = *named_at(d, index);
        return 1;
    });
}

// Answers 1 for any valid index, even if the style has no sheets. An output whose sheet is missing
// is left untouched, so the caller should fill the outputs beforehand.
int64_t gal_get_named_style_info(memory_ref doc, int64_t index, style_info* style_out, font_rec* font_out,
    par_info* par_out)
{
    named_style_rec named;
    if (!gal_get_named_style(doc, index, &named))
        return 0;
    style_info style;
    if (named.char_sheet != 0 && gal_find_style_info(doc, named.char_sheet, &style)) {
        if (style_out)
            *style_out = style;
        // A sheet without a font of its own has a negative index and reports font record 0.
        if (font_out)
            gal_get_font_record(doc, style.font_index < 0 ? 0 : style.font_index, font_out);
    }
    if (par_out && named.par_sheet != 0)
        gal_find_par_info(doc, named.par_sheet, par_out);
    return 1;
}

// The index and the sheets stay as they are, so the formats need no update.
void gal_rename_named_style(memory_ref doc, int64_t index, const char16_t* name)
{
    on_document(doc, [&](galley_rec* d) {
        if (valid_index(d, index))
            store_name(named_at(d, index), name);
    });
}

void gal_delete_named_style(memory_ref doc, int64_t index)
{
    on_document(doc, [&](galley_rec* d) {
        if (!valid_index(d, index))
            return;
        gal_delete_memory(d->named_styles, index - 1, 1);
        // The current position counts from 0. With position 3, deleting style 2 gives 2; deleting
        // the current style moves to the one before it, and position 0 stays.
        if (d->named_style_position >= index - 1 && d->named_style_position > 0)
            --d->named_style_position;
        // The formats name the named styles by index: the ones after the deleted one move down.
        for (int64_t i = 0; i < gal_get_memory_size(d->styles); ++i) {
            style_info* style = gal_formats_internal::style_record(d, i);
            style->named_style_index = renumbered(style->named_style_index, index);
        }
        for (int64_t i = 0; i < gal_get_memory_size(d->pars); ++i) {
            par_info* par = gal_formats_internal::par_record(d, i);
            par->par_named_style = renumbered(par->par_named_style, index);
        }
        // Records that differed only in this index can be alike now, one having had 0 and the
        // other the deleted style's index. The folds also drop the stale format index.
        fold_duplicate_styles(d);
        fold_duplicate_pars(d);
    });
}

int64_t gal_count_named_styles(memory_ref doc)
{
    return on_document(doc, [](galley_rec* d) { return named_count(d); });
}

void gal_set_current_named_style(memory_ref doc, int64_t index)
{
    // Takes an index from 1 and stores a position from 0: 3 is kept as 2, and 0 or less selects
    // the first.
    on_document(doc, [&](galley_rec* d) { d->named_style_position = index > 0 ? index - 1 : 0; });
}

int64_t gal_get_current_named_style(memory_ref doc)
{
    // The answer is the stored position, one less than the index the other functions take.
    return on_document(doc, [](galley_rec* d) { return d->named_style_position; });
}

// Finds the named style by its two sheet numbers rather than by the index in the formats. On 0,
// name_out is left untouched.
int64_t gal_named_style_of_selection(memory_ref doc, const gal_select_pair* range, char16_t* name_out)
{
    return on_document(doc, [&](galley_rec* d) -> int64_t {
        style_info style;
        style_info style_mask;
        get_style(d, range, 0, &style, &style_mask);
        par_info par;
        par_info par_mask;
        get_par(d, range, 0, &par, &par_mask);
        // A sheet number may be stored negated in a format, so its size is compared. A mixed range
        // gives -1, which no style bound through set_named holds, since its numbers are clamped to
        // 0 or more.
        const int64_t style_id = style_mask.style_sheet_id == -1 ? std::abs(style.style_sheet_id) : -1;
        const int64_t par_id = par_mask.par_sheet_id == -1 ? std::abs(par.par_sheet_id) : -1;
        // With no sheet on either side, a named style bound to no sheets would match at 0 and 0;
        // this stops it.
        if (style_id <= 0 && par_id <= 0)
            return 0;
        for (int64_t i = 1; i <= named_count(d); ++i) {
            const named_style_rec* named = named_at(d, i);
            // Both sides must match. A style with character sheet 5 and no paragraph sheet is
            // found only where the paragraphs have sheet 0 throughout.
            if (named->char_sheet != style_id || named->par_sheet != par_id)
                continue;
            // The caller's buffer must hold gal_named_style_chars + 1 units. Clearing all of it
            // supplies the terminator.
            std::memset(name_out, 0, (gal_named_style_chars + 1) * sizeof(char16_t));
            std::copy(named->name, named->name + stored_length(named), name_out);
            return 1;
        }
        return 0;
    });
}
