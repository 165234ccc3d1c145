// The ranges a format operation works on: an explicit range, or the pairs of the selection,
// trimmed of trailing blanks or widened to whole paragraphs, sorted and made disjoint.

#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/styling/gal_styling_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>

namespace {

constexpr int64_t blank_bits = 0x41;
constexpr int64_t blank_class = 0x1;
constexpr int64_t keep_trailing_blanks = 0x1000;

gal_select_pair ordered(galley_rec* doc, gal_select_pair pair)
{
    pair.start = gal_fix_offset(doc, pair.start);
    pair.end = gal_fix_offset(doc, pair.end);
    if (pair.start > pair.end)
        std::swap(pair.start, pair.end);
    return pair;
}

// The end moved back over the blanks before it, within the text block of its last character and
// never over the range's first character.
int64_t trimmed_end(galley_rec* doc, const gal_select_pair& pair)
{
    if (pair.end - pair.start < 2)
        return pair.end;
    const text_block* block = gal_text_internal::block_at(doc, gal_text_internal::block_index_at(doc, pair.end - 1));
    const int64_t lowest = std::max(pair.start + 1, block->begin);
    int64_t end = pair.end;
    while (end > lowest && (gal_char_class_at(doc->own_ref, end - 1, blank_bits) & blank_bits) == blank_class)
        --end;
    return end;
}

gal_select_pair whole_paragraphs(galley_rec* doc, const gal_select_pair& pair)
{
    int64_t first[2] = {pair.start, pair.start};
    gal_text_internal::par_bounds(doc, first);
    int64_t last[2] = {pair.end > pair.start ? pair.end - 1 : pair.start, 0};
    gal_text_internal::par_bounds(doc, last);
    return {first[0], std::max(first[1], last[1])};
}

// A column selection: the lines its highlight shape meets, each over the part the shape covers.
std::vector<gal_select_pair> column_ranges(galley_rec* doc)
{
    memory_manager* manager = doc->globals->manager;
    gal_memory_id_scope scope(manager, doc->memory_id);
    const rectangle none{};
    gal_owned_ref shape(gal_rect_to_shape(manager, &none));
    gal_owned_ref found(gal_alloc_memory(manager, sizeof(gal_select_pair), 0, 0, true));
    doc->hooks.highlight_region(doc, gal_select_internal::points(doc), gal_select_internal::point_count(doc) / 2,
        shape.get());
    gal_shape_to_ranges(doc->own_ref, shape.get(), found.get());
    std::vector<gal_select_pair> pairs = gal_styling_internal::pairs_of(found.get());
    for (gal_select_pair& pair : pairs)
        pair = ordered(doc, pair);
    return pairs;
}

} // namespace

memory_ref gal_format_ranges(galley_rec* doc, const gal_select_pair* range, int64_t flags)
{
    const bool whole = (flags & gal_ranges_whole_pars) != 0;
    const bool caret_only = doc->select_count == 0;
    if (!whole && caret_only && (!range || range->start == range->end))
        return nullptr;

    memory_manager* manager = doc->globals->manager;
    if (range) {
        // One range, the common case of a change at a given place: nothing to sort or to keep
        // apart from another range.
        gal_select_pair pair = ordered(doc, *range);
        if (whole)
            pair = whole_paragraphs(doc, pair);
        gal_memory_id_scope scope(manager, doc->memory_id);
        memory_ref list = gal_alloc_memory(manager, sizeof(gal_select_pair), 1, 0, true);
        *static_cast<gal_select_pair*>(gal_get_memory_record(list, 0, false)) = pair;
        return list;
    }

    std::vector<gal_select_pair> pairs;
    const t_select* points = gal_select_internal::points(doc);
    if ((points[0].flags & gal_select_vertical) && doc->hooks.highlight_region) {
        pairs = column_ranges(doc);
    } else {
        const int64_t count = gal_select_internal::point_count(doc) / 2;
        for (int64_t i = 0; i < count; ++i) {
            gal_select_pair pair = ordered(doc, {points[2 * i].offset, points[2 * i + 1].offset});
            if ((flags & gal_ranges_trim) && (points[2 * i + 1].flags & gal_select_unit_end) &&
                !(doc->attributes & keep_trailing_blanks))
                pair.end = trimmed_end(doc, pair);
            pairs.push_back(pair);
        }
    }
    if (whole)
        for (gal_select_pair& pair : pairs)
            pair = whole_paragraphs(doc, pair);

    std::stable_sort(pairs.begin(), pairs.end(),
        [](const gal_select_pair& a, const gal_select_pair& b) { return a.start < b.start; });
    for (size_t i = 1; i < pairs.size(); ++i)
        pairs[i].start = std::min(std::max(pairs[i].start, pairs[i - 1].end), pairs[i].end);

    gal_memory_id_scope scope(manager, doc->memory_id);
    memory_ref list = gal_alloc_memory(manager, sizeof(gal_select_pair), int64_t(pairs.size()), 0, true);
    for (size_t i = 0; i < pairs.size(); ++i)
        *static_cast<gal_select_pair*>(gal_get_memory_record(list, int64_t(i), false)) = pairs[i];
    return list;
}
