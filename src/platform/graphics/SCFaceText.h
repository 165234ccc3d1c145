#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVFontMetrics.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class SVAttributedString;
class SVColor;
class SVFontSpec;
struct SCFontFace;

// Text laid out from the fonts' own advances, the one measure of the screen and of PDF: each
// character in the spec's face, or in a fallback face when the spec's lacks it, advances by its
// design width scaled to the size (no hinting, no kerning), so that every target measures a text
// alike.
struct SCFaceGlyph {
    const SCFontFace* font = nullptr;
    unsigned glyph = 0;
    double x = 0;          // from the start of the text, in points at the size
    std::size_t byte = 0;  // where its character starts in the UTF-8 text
    int length = 1;        // the character's bytes
};

struct SCFaceLayout {
    std::vector<SCFaceGlyph> glyphs;
    double width = 0;
};

// The line metrics of a face, unrounded, in points at a size.
struct SCFaceLineMetrics {
    double ascent = 0;
    double descent = 0; // positive below the base line
    double leading = 0;
};

namespace sv::platform {

// The glyphs of the text on one line at the size in points; empty without a font for the spec.
SCFaceLayout LayOutFaceText(const SVFontSpec& spec, const std::string& text, double size);
double FaceTextWidth(const SVFontSpec& spec, const std::string& text, double size);
// The line metrics the text engine sets the face's lines with: a Courier-family face by its
// typographic (OS/2) metrics, which give 12-point lines at 12 points; any other face by its
// default (hhea) ascender and descender, the rest of its line height as leading.
SCFaceLineMetrics FaceLineMetrics(const SVFontSpec& spec, double size);
// FaceLineMetrics at the spec's size, each value rounded half up; internal leading 0.
SVFontMetrics FaceFontMetrics(const SVFontSpec& spec);

// MeasureText of both graphics: the width of the text at the spec's size times the scale,
// rounded as RoundTextWidth rounds; the height the line's ascent and descent at scale 1 (the
// measured line height at the scale for styles from bit 0x80000000 up).
SVGenericDimension<int> MeasureFaceText(const std::string& text, const SVFontSpec& spec, double scale);
// MeasureTextInBox of both: the text wrapped at the box's width (WrapText), the widest line
// rounded as above, the lines' height capped at the box's height.
SVGenericDimension<int> MeasureFaceTextInBox(const std::string& text, const SVFontSpec& spec,
                                             const SVGenericRect<int>& box, double scale);
// MeasureAttributedText of both: each run's text in its own face at its size times the scale
// (text outside every run in the default format), lines ending at "\r\n", "\r" or "\n"; the
// widest line rounded up, the lines' heights (each its tallest run's line height) rounded.
SVGenericDimension<int> MeasureFaceAttributedText(const SVAttributedString& text, double scale);
// The rectangle DrawTextInRect draws in: one at most 15 high grows upwards by a quarter of its
// height, so that a line's ascent is not cut off (not for styles from bit 0x80000000 up).
SVGenericRect<int> TextBoxFor(const SVGenericRect<int>& rect, const SVFontSpec& spec);
// Whether text is drawn on a background of its own: a colour other than white and no colour.
bool HasTextBackground(const SVColor& color);
// Where a line of the width starts in a space of the width for the alignment (1 centre, 2 right,
// anything else left).
double AlignedOffset(int alignment, double space, double width);

// The text broken into lines no wider than the width: paragraphs end at "\r\n", "\r" or "\n";
// lines break after blanks, and a word wider than the line breaks between its characters. The
// measure answers the width of a UTF-8 text.
std::vector<std::string> WrapText(const std::string& text, double width,
                                  const std::function<double(const std::string&)>& measure);

} // namespace sv::platform
