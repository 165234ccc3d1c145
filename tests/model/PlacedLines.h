#pragma once
// The laid-out lines of a text, for tests that compare a layout with a cold one.
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

#include <cstdint>
#include <ostream>
#include <tuple>
#include <vector>

// A laid-out line of the text: its start, page and vertical place.
struct PlacedLine {
    std::int64_t offset;
    std::int64_t page;
    std::int64_t top;
    std::int64_t bottom;
    bool operator==(const PlacedLine& other) const
    {
        return std::tie(offset, page, top, bottom) == std::tie(other.offset, other.page, other.top, other.bottom);
    }
};

inline std::ostream& operator<<(std::ostream& out, const PlacedLine& line)
{
    return out << line.offset << "@" << line.page << ":" << line.top << "-" << line.bottom;
}

// Every line of the text, after what waits for a layout is laid out.
inline std::vector<PlacedLine> PlacedLines(const SVGalleyText& text)
{
    const gal_locked<galley_rec> rec(text.GetGalleyRef());
    gal_build_all_lines(rec.get());
    std::vector<PlacedLine> lines;
    for (std::int64_t b = 0; b < gal_get_memory_size(rec->text_blocks); ++b) {
        const auto* block = static_cast<const text_block*>(gal_get_memory_record(rec->text_blocks, b, false));
        const auto* segments = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
        for (std::int64_t i = 0; i + 1 < gal_get_memory_size(block->lines); ++i)
            if (segments[i].flags & gal_seg_line_start)
                lines.push_back({block->begin + segments[i].offset, segments[i].repeat, segments[i].bounds.top_left.v,
                                 segments[i].bounds.bot_right.v});
    }
    return lines;
}
