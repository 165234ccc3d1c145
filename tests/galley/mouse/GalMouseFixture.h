#pragma once

#include "galley/selection/GalSelectionFixture.h"

#include <algorithm>

// A page area of the height that keeps its size (repeating downward with a gap when one is
// given), the text laid out again in it.
inline void keep_pages(SelectionDocument& doc, int64_t height, int64_t gap = -1)
{
    doc->doc_info.info_flags |= gal_info_keep_last_page | (gap >= 0 ? gal_info_repeat_down : 0);
    doc->doc_info.page_gap_v = std::max<int64_t>(gap, 0);
    const rectangle page{{0, 0}, {height, SelectionDocument::ten_chars}};
    gal_set_shape(doc->page_area, &page);
    gal_refresh_doc_sides(doc.rec());
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    gal_build_all_lines(doc.rec());
}
