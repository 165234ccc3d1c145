#pragma once

#include <string>

class SVFontSpec;

// The fonts of measuring and of PDF drawing: one FreeType face per font file, found through
// fontconfig from the mapped family and the bold and italic bits, kept for the process. Advances come from the face's own units (never from a face hinted at one size), scaled
// down.
struct SCFontFace {
    std::string file;
    int index = 0;
    double unitsPerEm = 1000;
    double ascender = 0;  // in font units
    double descender = 0; // in font units, positive below the base line
    double height = 0;    // in font units
    // The typographic metrics of the face's OS/2 table, in font units (descender positive below
    // the base line); hasTypoMetrics is false when the face has none.
    bool hasTypoMetrics = false;
    double typoAscender = 0;
    double typoDescender = 0;
    double typoLineGap = 0;
    void* ftFace = nullptr;

    // The glyph of a code point (0 when the face lacks it) and its advance at the size, in points.
    unsigned GlyphIndex(char32_t codePoint) const;
    double Advance(unsigned glyph, double size) const;
};

namespace sv::platform {
// The family the spec's name stands for under the current font mapping.
std::string MappedFamily(const SVFontSpec& spec);
// The font for the spec, by its mapped family (a changed mapping is applied at once); null when
// fontconfig finds no file.
const SCFontFace* FaceForSpec(const SVFontSpec& spec);
// A face that has the character, for text the spec's own face lacks: the first in fontconfig's
// fallback order for the mapped family, bold and italic, other than the spec's own file; null
// when no installed face has it.
const SCFontFace* FallbackFaceForSpec(const SVFontSpec& spec, char32_t character);
// The face at the index of the font file; null when FreeType cannot open it.
const SCFontFace* FaceForFile(const std::string& file, int index);
} // namespace sv::platform
