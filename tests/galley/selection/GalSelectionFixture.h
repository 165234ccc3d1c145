#pragma once

#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"
#include "galley/support/GalleyTestProcs.h"

#include <string>
#include <vector>

// A measured test document with one page rectangle (ten fixed-advance characters a line unless
// told otherwise) as page and visible area, its text laid out.
class SelectionDocument : public GalleyTestDocument {
public:
    static constexpr int64_t line_height = gal_test_ascent + gal_test_descent + gal_test_leading;
    static constexpr int64_t ten_chars = 73;

    explicit SelectionDocument(const std::u16string& text, int64_t width = ten_chars, int64_t height = 1000)
        : GalleyTestDocument(0, true)
    {
        const rectangle page{{0, 0}, {height, width}};
        gal_set_shape(rec()->page_area, &page);
        gal_set_shape(rec()->visible_area, &page);
        gal_refresh_doc_sides(rec());
        insert(text, 0);
        set_caret(0);
        gal_invalidate_range(ref(), 0, rec()->text_size);
        gal_build_all_lines(rec());
    }

    t_select point(int64_t index) const { return galley_record<t_select>(rec()->selection, index)[0]; }
    int64_t points() const { return gal_get_memory_size(rec()->selection); }
    void select(int64_t start, int64_t end, int16_t modifiers = 0) { gal_set_selection(ref(), start, end, modifiers, 0); }
    std::pair<int64_t, int64_t> range() const
    {
        int64_t start = -1;
        int64_t end = -1;
        gal_get_selection_range(ref(), &start, &end);
        return {start, end};
    }
};

// The rectangles of a shape after its bounds, as {top, left, bottom, right}.
inline std::vector<std::vector<int64_t>> shape_rects(memory_ref shape)
{
    std::vector<std::vector<int64_t>> out;
    for (int64_t i = 1; i < gal_get_memory_size(shape); ++i) {
        const rectangle& r = *galley_record<rectangle>(shape, i);
        if (!gal_rect_is_empty(&r))
            out.push_back({r.top_left.v, r.top_left.h, r.bot_right.v, r.bot_right.h});
    }
    return out;
}
