/*
 * Reads the selection start and paragraph formats straight from the document's records. A format
 * is found in two steps, from the offset to a run entry and from that entry's index into the
 * format table.
 */
#include "model/galleytext/wrapper/SVGalleyFormatSteps.h"

#include <algorithm>

std::int64_t SVGalleyFormatSteps::SelectionStart(const galley_rec& doc)
{
    const auto* points = static_cast<const t_select*>(gal_get_memory_record(doc.selection, 0, false));
    if (!points)
        return 0;
    // The two points can stand in either order: offsets 12 and 5 give 5. Without a selection only
    // the first point counts.
    return doc.select_count > 0 ? std::min(points[0].offset, points[1].offset) : points[0].offset;
}

std::int64_t SVGalleyFormatSteps::ParagraphEntryIndex(const galley_rec& doc, std::int64_t offset)
{
    std::int64_t index = 0;
    gal_find_run(doc.par_runs, std::max<std::int64_t>(offset, 0), &index);
    return index;
}

// On false, start and format keep the values the caller gave them.
bool SVGalleyFormatSteps::ParagraphEntry(const galley_rec& doc, std::int64_t index, std::int64_t& start,
                                         const par_info*& format)
{
    // The last entry of the list is its terminator.
    if (index < 0 || index + 1 >= gal_get_memory_size(doc.par_runs))
        return false;
    const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc.par_runs, index, false));
    start = run->offset;
    // An entry with no style, or with an index past the format table, is still an entry: the
    // answer is true and the format null.
    format = run->index != gal_no_style && run->index < gal_get_memory_size(doc.pars)
        ? static_cast<const par_info*>(gal_get_memory_record(doc.pars, run->index, false))
        : nullptr;
    return true;
}

const par_info* SVGalleyFormatSteps::ParagraphFormatAt(const galley_rec& doc, std::int64_t offset)
{
    std::int64_t start = 0;
    const par_info* format = nullptr;
    return ParagraphEntry(doc, ParagraphEntryIndex(doc, offset), start, format) ? format : nullptr;
}
