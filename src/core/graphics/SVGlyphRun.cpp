/*
 * Checks that a glyph run's parallel arrays agree, so that one index serves them all.
 */
#include "core/graphics/SVGlyphRun.h"

bool SVGlyphRun::IsValid() const {
    if (positions.size() != glyphs.size())
        return false;
    if (text.empty())
        return clusterStarts.empty() || clusterStarts.size() == glyphs.size();
    if (clusterStarts.size() != glyphs.size())
        return false;
    // An offset equal to the text's size is already outside.
    for (const uint32_t start : clusterStarts)
        if (start >= text.size())
            return false;
    return true;
}
