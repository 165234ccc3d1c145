#pragma once

#include "core/graphics/SVGlyphRun.h"
#include "platform/graphics/SCFontFaceCache.h"

#include <string>

namespace sv::test {

inline const std::string kCourierPrimeRegular = "/usr/share/fonts/opentype/courier-prime/Courier Prime.otf";

// The glyphs of ASCII text in Courier Prime's regular face, `advance` apart from x on the base
// line y, each its own cluster of the text.
inline SVGlyphRun ScriptGlyphs(const std::string& text, double x, double y, double size, double advance) {
    const SCFontFace* font = sv::platform::FaceForFile(kCourierPrimeRegular, 0);
    SVGlyphRun run;
    run.fontFile = kCourierPrimeRegular;
    run.family = "Courier Scrivora";
    run.size = size;
    run.text = text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        run.glyphs.push_back(font ? font->GlyphIndex(static_cast<unsigned char>(text[i])) : 0);
        run.positions.push_back({x + advance * static_cast<double>(i), y});
        run.clusterStarts.push_back(static_cast<uint32_t>(i));
    }
    return run;
}

} // namespace sv::test
