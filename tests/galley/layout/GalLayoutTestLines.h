#pragma once

#include "galley/support/GalleyTestDocument.h"
#include "galley/support/GalleyTestProcs.h"

#include <ostream>
#include <tuple>
#include <vector>

// What the layout tests compare of a line segment, in document offsets.
struct laid_line {
    int64_t offset;
    int64_t top;
    int64_t bottom;
    int64_t left;
    int64_t right;
    int64_t repeat;
    uint16_t flags;
    uint16_t extra;
    uint16_t descent;
    bool operator==(const laid_line& o) const
    {
        return std::tie(offset, top, bottom, left, right, repeat, flags, extra, descent)
            == std::tie(o.offset, o.top, o.bottom, o.left, o.right, o.repeat, o.flags, o.extra, o.descent);
    }
};

inline std::ostream& operator<<(std::ostream& out, const laid_line& l)
{
    return out << "{" << l.offset << " v" << l.top << "-" << l.bottom << " h" << l.left << "-" << l.right << " r"
               << l.repeat << " f" << std::hex << l.flags << std::dec << " x" << l.extra << " d" << l.descent << "}";
}

inline constexpr int64_t test_line_height = gal_test_ascent + gal_test_descent + gal_test_leading;

// Lays out the whole text and answers every segment.
inline std::vector<laid_line> lay_out(GalleyTestDocument& doc)
{
    gal_build_all_lines(doc.rec());
    std::vector<laid_line> out;
    for (int64_t b = 0; b < doc.block_count(); ++b) {
        const text_block* block = doc.block(b);
        if (!(block->flags & gal_block_valid) || !block->lines)
            continue;
        const int64_t count = gal_get_memory_size(block->lines) - 1;
        for (int64_t i = 0; i < count; ++i) {
            const point_start& s = galley_record<point_start>(block->lines)[i];
            out.push_back({block->begin + s.offset, s.bounds.top_left.v, s.bounds.bot_right.v, s.bounds.top_left.h,
                s.bounds.bot_right.h, s.repeat, s.flags, s.extra, s.descent});
        }
    }
    return out;
}

// A page of the size at the origin; with a gap the page repeats downward.
inline void set_page(GalleyTestDocument& doc, int64_t height, int64_t width, int64_t gap = -1)
{
    const rectangle page{{0, 0}, {height, width}};
    gal_set_shape(doc->page_area, &page);
    gal_refresh_doc_sides(doc.rec());
    if (gap >= 0) {
        doc->doc_info.info_flags |= gal_info_repeat_down | gal_info_keep_last_page;
        doc->doc_info.page_gap_v = gap;
    }
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
}

// Ten characters of the test measurer fit a line 73 wide.
inline constexpr int64_t ten_chars = 73;
