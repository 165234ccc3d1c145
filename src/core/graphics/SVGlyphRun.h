#pragma once

#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <string>
#include <vector>

// Glyphs of one face of a font file, drawn by their numbers in that face at the positions a text
// layout gave them, so that what is drawn is the face that was measured. Positions are points on
// the base line in logical units (fractions kept), one per glyph, y downwards like every other
// co-ordinate of the graphics. The text the glyphs show travels with them so that a target that
// keeps text (a PDF file) can write it: each glyph names the byte offset in the UTF-8 text where
// its cluster starts.
struct SVGlyphPosition {
    double x = 0;
    double y = 0;
};

struct SVGlyphRun {
    std::string fontFile;  // the font file the glyph numbers belong to
    int faceIndex = 0;     // the face inside the file
    std::string family;    // the family the face was asked for by, for a target that cannot read the file
    double size = 12;      // points
    SVColor color;
    std::vector<uint32_t> glyphs;
    std::vector<SVGlyphPosition> positions;
    std::string text;                   // UTF-8; may be empty
    std::vector<uint32_t> clusterStarts; // one per glyph, byte offsets into text; empty without text
    bool rightToLeft = false;           // clusters run backwards through the text

    // True when every glyph has a position and, with text, every glyph a cluster start inside it.
    bool IsValid() const;
};
