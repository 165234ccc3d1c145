#pragma once

#include <cairo.h>

#include <string>

class SVFontSpec;

// The fonts of the PDF drawing: one FreeType face and cairo font face per font file, found
// through fontconfig from the mapped family and the bold and italic bits, kept for the process.
// Advances come from the face's own units (never from a face hinted at one size), scaled down.
struct SCCairoFont {
    cairo_font_face_t* face = nullptr; // owned by the cache
    std::string file;
    double unitsPerEm = 1000;
    double ascender = 0;  // in font units
    double descender = 0; // in font units, positive below the base line
    double height = 0;    // in font units
    void* ftFace = nullptr;

    // The glyph of a code point and its advance at the size, in points.
    unsigned GlyphIndex(char32_t codePoint) const;
    double Advance(unsigned glyph, double size) const;
};

namespace sv::platform {
// The font for the spec; null when fontconfig finds no file.
const SCCairoFont* CairoFontForSpec(const SVFontSpec& spec);
// The face at the index of the font file; null when FreeType cannot open it.
const SCCairoFont* CairoFontForFile(const std::string& file, int index);
} // namespace sv::platform
