#pragma once

#include "core/geometry/SVGenericRange.h"

#include <algorithm>
#include <cstdint>

struct gal_block;

// Small range and character helpers shared by the text object's topic files and the folders
// built on it (undo, walk, scrap).

// The unit that ends a paragraph in engine text.
inline constexpr char16_t kGalleyParagraphBreak = 13;

// The range ordered (start <= end) and clamped to [0, size]; the flag is kept.
inline SVGenericRange<int> OrderedClampedRange(const SVGenericRange<int>& range, int size)
{
    const int start = std::clamp(std::min(range.start, range.end), 0, size);
    const int end = std::clamp(std::max(range.start, range.end), 0, size);
    return {start, end, range.flag};
}

// A new engine pair list holding the one range [start, end), made in the memory of the
// document; the caller owns it.
gal_block* NewGalleyPairList(gal_block* doc, std::int64_t start, std::int64_t end);
