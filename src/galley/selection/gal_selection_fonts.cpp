// The font of a selection: reading the font its style runs have in common with a mask of what
// they share, applying a font (and a style) to the selected text through masks, and font-record
// lookups between documents.

#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace gal_select_internal;

namespace {

// Reads and changes the fonts of selected text through the style list, as a run names a style and
// the style names a font. Reading collects the styles under the ranges and compares their fonts
// into a mask. Setting builds one font record, finds or adds it in the document's list, and gives
// the affected runs styles that point to it. With no text selected, both work on the typing style
// instead. The remaining functions look fonts up by index, by name, or from one document to
// another.
constexpr int64_t font_kind = 2;
constexpr int16_t alt_name_given = 0x20;
constexpr int64_t name_bytes = 64;
constexpr int64_t reason_apply = 7;

// A null list means the document's own selection, where an insertion point yields one pair of
// equal offsets. Either way the pairs come out with start no greater than end, which the callers
// rely on.
std::vector<gal_select_pair> ranges_of(galley_rec* doc, memory_ref ranges)
{
    std::vector<gal_select_pair> out;
    if (ranges) {
        for (int64_t i = 0; i < gal_get_memory_size(ranges); ++i) {
            gal_select_pair pair = *static_cast<const gal_select_pair*>(gal_get_memory_record(ranges, i, false));
            pair.start = gal_fix_offset(doc, pair.start);
            pair.end = gal_fix_offset(doc, pair.end);
            if (pair.start > pair.end)
                std::swap(pair.start, pair.end);
            out.push_back(pair);
        }
        return out;
    }
    const t_select* list = points(doc);
    for (int64_t i = 0; i < (doc->select_count > 0 ? doc->select_count : 1); ++i)
        out.push_back({std::min(list[2 * i].offset, list[2 * i + 1].offset), std::max(list[2 * i].offset, list[2 * i + 1].offset)});
    return out;
}

// One pair that covers text is enough to make this false; the empty pairs beside it are then
// skipped by the callers.
bool insertion_point(const std::vector<gal_select_pair>& ranges)
{
    return std::all_of(ranges.begin(), ranges.end(), [](const gal_select_pair& p) { return p.start == p.end; });
}

// An index outside the list becomes font 0. The record is returned by value, so it stays usable
// when fonts are added later.
font_rec font_record(galley_rec* doc, int64_t index)
{
    if (index < 0 || index >= gal_get_memory_size(doc->fonts))
        index = 0;
    return *static_cast<const font_rec*>(gal_get_memory_record(doc->fonts, index, false));
}

// The pointer leads into the document's list, so copy the record before a call that may add a
// style.
const style_info* style_record(galley_rec* doc, int64_t index)
{
    if (index < 0 || index >= gal_get_memory_size(doc->styles))
        return nullptr;
    return static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false));
}

// The font a style names: font 0 for a style outside the list or without a font.
font_rec font_of_style(galley_rec* doc, int64_t style_index)
{
    const style_info* style = style_record(doc, style_index);
    return font_record(doc, style ? style->font_index : 0);
}

// Every style index of the runs that overlap the ranges, in text order.
std::vector<int64_t> styles_in(galley_rec* doc, const std::vector<gal_select_pair>& ranges)
{
    std::vector<int64_t> found;
    const int64_t runs = gal_get_memory_size(doc->style_runs);
    for (const gal_select_pair& range : ranges) {
        // Empty ranges add nothing, which leaves the result empty for an insertion point and makes
        // the caller fall back on the typing style.
        if (range.start == range.end)
            continue;
        int64_t position = 0;
        gal_find_run(doc->style_runs, range.start, &position);
        // With runs starting at 0, 5 and 12, a range from 3 to 8 takes the first two and stops at
        // 12. The last record is not taken as a run, and a style used by two runs appears twice.
        for (; position + 1 < runs; ++position) {
            const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, position, false));
            if (run->offset >= range.end || run->offset >= doc->text_size)
                break;
            found.push_back(run->index);
        }
    }
    return found;
}

int64_t typing_style(galley_rec* doc)
{
    // A pending insert_style wins as long as it lies inside the style list; otherwise the style at
    // the caret is used.
    if (doc->insert_style != gal_no_style && doc->insert_style < gal_get_memory_size(doc->styles))
        return doc->insert_style;
    return gal_typing_style_at_caret(doc);
}

// Font 0 with the font record merged into it through the mask; a set first unit of a name in
// the mask takes the whole name.
font_rec masked_font(galley_rec* doc, const font_rec* font, const font_rec* mask)
{
    font_rec result = font_record(doc, 0);
    font_rec fields = *mask;
    if (mask->font_name[0])
        std::memcpy(result.font_name, font->font_name, sizeof(result.font_name));
    else
        std::memset(result.font_name, 0, sizeof(result.font_name));
    if (mask->alt_font_name[0])
        std::memcpy(result.alt_font_name, font->alt_font_name, sizeof(result.alt_font_name));
    else
        std::memset(result.alt_font_name, 0, sizeof(result.alt_font_name));
    // The names were settled above, so they are blanked in the copied mask to keep
    // gal_merge_by_mask from merging them unit by unit.
    std::memset(fields.font_name, 0, sizeof(fields.font_name));
    std::memset(fields.alt_font_name, 0, sizeof(fields.alt_font_name));
    gal_merge_by_mask(&result, font, &fields, sizeof(font_rec));
    return result;
}

// Must keep change as its first member: gal_change_runs passes a pointer to that member and
// restyle_run casts it back to the whole struct.
struct font_change {
    gal_format_change change;
    int64_t font_index;
    const style_info* style;
    const style_info* style_mask;
};

// Called by gal_change_runs for a run, and answers the index of the style the run should have. The
// current style is copied and altered, so other runs that use it are not touched.
int64_t restyle_run(gal_format_change* change, style_run* run)
{
    auto* self = reinterpret_cast<font_change*>(change);
    galley_rec* doc = change->doc;
    const style_info* current = style_record(doc, run->index);
    style_info changed = *(current ? current : style_record(doc, 0));
    changed.used_ctr = 0;
    changed.maintenance = 0;
    // gal_set_font_info passes null for both, and then just the font index changes.
    if (self->style && self->style_mask)
        gal_merge_by_mask(&changed, self->style, self->style_mask, gal_style_format_bytes);
    // Set after the merge, so the new font wins over a font_index that the given style may carry.
    changed.font_index = static_cast<int16_t>(self->font_index);
    return gal_find_or_add_style(doc, doc, reason_apply, &changed);
}

// The shared path of both setters. The font is found or added first, because the typing style and
// the runs alike need its index.
void apply(memory_ref doc_ref, memory_ref ranges, const style_info* style, const style_info* style_mask,
    const font_rec* font, const font_rec* font_mask, int16_t draw_mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    font_rec built = masked_font(doc.get(), font, font_mask);
    const int64_t font_index = gal_find_or_add_font(doc.get(), &built);
    const std::vector<gal_select_pair> pairs = ranges_of(doc.get(), ranges);
    if (insertion_point(pairs)) {
        // Nothing in the text changes here: the altered copy becomes insert_style, which
        // typing_style prefers from then on, and no redraw is needed.
        style_info typing = *style_record(doc.get(), typing_style(doc.get()));
        if (style && style_mask)
            gal_merge_by_mask(&typing, style, style_mask, gal_style_format_bytes);
        typing.font_index = static_cast<int16_t>(font_index);
        typing.used_ctr = 0;
        typing.maintenance = 0;
        doc->insert_style = static_cast<uint16_t>(gal_find_or_add_style(doc.get(), doc.get(), reason_apply, &typing));
        return;
    }
    font_change change{};
    change.change.doc = doc.get();
    change.change.style_value = style_record(doc.get(), 0);
    change.font_index = font_index;
    change.style = style;
    change.style_mask = style_mask;
    // The bounds start reversed so that the first pair with text sets both. Ranges 3 to 8 and 20
    // to 25 end as 3 and 25, one stretch that includes the gap.
    int64_t low = doc->text_size;
    int64_t high = 0;
    for (const gal_select_pair& pair : pairs) {
        if (pair.start == pair.end)
            continue;
        // Taken again for each range, because restyling the previous one may have added styles and
        // left the old pointer behind.
        change.change.style_value = style_record(doc.get(), 0);
        gal_change_runs(doc->style_runs, &change.change, restyle_run, pair.start, pair.end);
        low = std::min(low, pair.start);
        high = std::max(high, pair.end);
    }
    // Tidying waits until the last range is done; the typing style is then refreshed from the
    // finished runs.
    gal_tidy_change(doc.get(), &change.change);
    gal_refresh_typing_style(doc.get());
    gal_invalidate_range(doc_ref, low, high);
    if (draw_mode != gal_draw_none && port_set(doc.get()))
        gal_draw_range(doc_ref, nullptr, low, -1, nullptr, nullptr, gal_draw_erase, true);
}

} // namespace

// With accumulate 0 the font is an output: it takes the first style's font, and the mask says what
// the others share with it. Otherwise the font is an input that is compared with the font of each
// style. The answer is the lowest start among the ranges.
int64_t gal_get_font_info(memory_ref doc_ref, memory_ref ranges, int64_t accumulate, font_rec* font, font_rec* mask)
{
    gal_locked<galley_rec> doc(doc_ref);
    const std::vector<gal_select_pair> pairs = ranges_of(doc.get(), ranges);
    std::vector<int64_t> styles = styles_in(doc.get(), pairs);
    if (styles.empty())
        styles.push_back(typing_style(doc.get()));
    font_rec given = *font;
    if (accumulate == 0) {
        *font = font_of_style(doc.get(), styles[0]);
        // Starts full, and is then narrowed by comparing each further font with the first; with a
        // single style it stays full.
        gal_fill_font_info(mask, 0xFF);
        for (size_t i = 1; i < styles.size(); ++i) {
            const font_rec other = font_of_style(doc.get(), styles[i]);
            gal_build_mask(font, &other, mask, font_kind, 0);
        }
    } else {
        gal_fill_font_info(mask, 0);
        for (const int64_t style : styles) {
            const font_rec other = font_of_style(doc.get(), style);
            gal_build_mask(&given, &other, mask, font_kind, 1);
            // A match with one run is enough to mark the name, and it is marked as a whole.
            if (std::memcmp(given.font_name, other.font_name, name_bytes) == 0)
                std::memset(mask->font_name, 0xFF, sizeof(mask->font_name));
        }
    }
    // Done after the comparisons, which need the name as it is stored.
    if (font->font_flags & alt_name_given)
        std::memcpy(font->font_name, font->alt_font_name, sizeof(font->font_name));
    int64_t start = pairs.front().start;
    for (const gal_select_pair& pair : pairs)
        start = std::min(start, pair.start);
    return start;
}

void gal_set_font_info(memory_ref doc, memory_ref ranges, const font_rec* font, const font_rec* mask, int16_t draw_mode)
{
    apply(doc, ranges, nullptr, nullptr, font, mask, draw_mode);
}

void gal_set_font_and_style(memory_ref doc, memory_ref ranges, const style_info* style, const style_info* style_mask,
    const font_rec* font, const font_rec* font_mask, int16_t draw_mode)
{
    apply(doc, ranges, style, style_mask, font, font_mask, draw_mode);
}

// Hands out the document's own list, not a copy, so the caller must not dispose of it.
memory_ref gal_get_font_list(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return doc->fonts;
}

void gal_get_font_record(memory_ref doc_ref, int64_t index, font_rec* buffer)
{
    gal_locked<galley_rec> doc(doc_ref);
    *buffer = font_record(doc.get(), index < 0 ? 0 : index);
}

// Compares the main name alone, so fonts that differ in other fields still match, and the first
// match wins. An index outside the source list looks for its font 0.
int64_t gal_find_font_in(memory_ref source_ref, memory_ref target_ref, int64_t index)
{
    gal_locked<galley_rec> source(source_ref);
    gal_locked<galley_rec> target(target_ref);
    const font_rec wanted = font_record(source.get(), index);
    for (int64_t i = 0; i < gal_get_memory_size(target->fonts); ++i) {
        const font_rec candidate = font_record(target.get(), i);
        if (std::memcmp(candidate.font_name, wanted.font_name, name_bytes) == 0)
            return i;
    }
    return -1;
}

int64_t gal_copy_font_to(memory_ref source_ref, memory_ref target_ref, int64_t index)
{
    font_rec wanted{};
    {
        // The source is unlocked before the target is locked; the copied record is what carries
        // over.
        gal_locked<galley_rec> source(source_ref);
        wanted = font_record(source.get(), index);
    }
    gal_locked<galley_rec> target(target_ref);
    return gal_find_or_add_font(target.get(), &wanted);
}
