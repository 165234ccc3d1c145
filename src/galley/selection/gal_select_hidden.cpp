// Keeps the selection out of text that has just been hidden.

#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <vector>

namespace {

// Pushes the ends of the selected ranges forward out of hidden text, joins ranges that then
// overlap or touch, and writes the selection back if that changed something. The ranges are worked
// on as a copy, so the selection keeps its old state until the final call.
int64_t out_of_hidden(galley_rec* doc, int64_t offset)
{
    t_select point{};
    point.offset = offset;
    point.flags = gal_select_forward; // hidden text is left at its end
    gal_adjust_to_cluster(doc, &point);
    return point.offset;
}

} // namespace

void gal_select_out_of_hidden(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    const int64_t count = doc->select_count;
    std::vector<gal_select_pair> ranges;
    {
        gal_owned_ref pairs(gal_selection_ranges(doc_ref, 0));
        ranges.resize(static_cast<std::size_t>(gal_get_memory_size(pairs.get())));
        for (std::size_t i = 0; i < ranges.size(); ++i)
            gal_copy_memory_record(pairs.get(), int64_t(i), &ranges[i]);
    }

    bool moved = false;
    for (auto& range : ranges) {
        const gal_select_pair before = range;
        range.start = out_of_hidden(doc.get(), range.start);
        // An end that lands before the moved start is raised to it, so a range can become empty
        // but not reversed.
        range.end = std::max(range.start, out_of_hidden(doc.get(), range.end));
        moved = moved || range.start != before.start || range.end != before.end;
    }
    // Ranges that now meet become one.
    std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    std::vector<gal_select_pair> merged;
    for (const auto& range : ranges) {
        // Touching counts as meeting: 3 to 8 and 8 to 12 become 3 to 12.
        if (!merged.empty() && range.start <= merged.back().end)
            merged.back().end = std::max(merged.back().end, range.end);
        else
            merged.push_back(range);
    }
    moved = moved || merged.size() != ranges.size();

    if (moved && !merged.empty()) {
        // An insertion point must go through gal_set_selection, as gal_set_selection_ranges would
        // count its equal pair as one selected range.
        if (count == 0) {
            gal_set_selection(doc_ref, merged.front().start, merged.front().start, 0, 0);
        } else {
            gal_owned_ref list(gal_alloc_memory(gal_get_memory_manager(doc_ref), sizeof(gal_select_pair),
                int64_t(merged.size()), 0, false));
            for (std::size_t i = 0; i < merged.size(); ++i)
                *static_cast<gal_select_pair*>(gal_get_memory_record(list.get(), int64_t(i), false)) = merged[i];
            gal_set_selection_ranges(doc_ref, list.get(), 0, 0);
        }
    }
}
