/*
 * Turns UTF-8 text into placed glyphs, and measures and wraps text by the same advances. Widths
 * come from LayOutFaceText through FaceTextWidth, and line heights from FaceLineMetrics, which
 * FaceFontMetrics rounds to whole units. The box measure wraps with WrapText first, while the
 * attributed measure adds up runs line by line without wrapping. Sizes are the spec's size times
 * the scale, except in FaceFontMetrics, which takes the spec's size alone.
 */
#include "platform/graphics/SCFaceText.h"

#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "platform/graphics/SCFontFaceCache.h"
#include "platform/graphics/SCTextTruncation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace {

// Styles whose measured height is the whole line's.
constexpr std::uint64_t kFaceMeasuredHeightStyles = 0xFFFFFFFF80000000ull;

// The next code point of UTF-8 text and its length in bytes; an invalid byte stands for U+FFFD.
char32_t NextFaceCodePoint(const std::string& text, std::size_t at, int& length) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // The high bits of the first byte give the length; 0 marks a byte that cannot start a
    // character. A sequence cut off by the end of the text is invalid too.
    int count = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (count == 0 || at + static_cast<std::size_t>(count) > text.size()) {
        length = 1;
        return 0xFFFD;
    }
    // The mask leaves the first byte's payload bits, and each later byte adds six: C3 A9 gives 3,
    // then 3 * 64 + 41 = 233, U+00E9.
    char32_t value = count == 1 ? byte : byte & (0x7F >> count);
    for (int i = 1; i < count; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Only the first byte is consumed, so the byte that broke the sequence is read again
            // as a possible start.
            length = 1;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    length = count;
    return value;
}

bool IsCourierFamily(const std::string& family) {
    std::string folded = family;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded.find("courier") != std::string::npos;
}

// The byte offsets where the characters of the text end.
std::vector<std::size_t> CharacterEnds(const std::string& text) {
    // A character ends where the next byte is not a continuation byte: the bytes C3 A9 61 give 2
    // and 3, and empty text gives none.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    return ends;
}

// One paragraph broken into lines.
void WrapParagraph(const std::string& paragraph, double width,
                   const std::function<double(const std::string&)>& measure, std::vector<std::string>& lines) {
    std::string line;
    std::size_t at = 0;
    while (true) {
        const std::size_t space = paragraph.find(' ', at);
        const std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
        // An empty line takes the word without a space, so leading spaces of a paragraph are
        // dropped, while repeated spaces inside a line are kept.
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate) <= width) {
            line = candidate;
        } else {
            if (!line.empty())
                lines.push_back(line);
            line = word;
            // A word wider than the line: as many characters as fit on each line, at least one.
            while (measure(line) > width) {
                // With room for three equal characters, abcdefgh gives the lines abc and def, and
                // gh stays in line for the next word to join.
                const std::vector<std::size_t> ends = CharacterEnds(line);
                std::size_t fit = 1;
                while (fit < ends.size() && measure(line.substr(0, ends[fit])) <= width)
                    ++fit;
                // One character too wide for the line stays in line and is pushed later; cutting
                // it off here could leave an empty line after it.
                if (fit >= ends.size())
                    break;
                lines.push_back(line.substr(0, ends[fit - 1]));
                line = line.substr(ends[fit - 1]);
            }
        }
        if (space == std::string::npos)
            break;
        at = space + 1;
    }
    lines.push_back(line);
}

} // namespace

namespace sv::platform {

SCFaceLayout LayOutFaceText(const SVFontSpec& spec, const std::string& text, double size) {
    SCFaceLayout layout;
    const SCFontFace* own = FaceForSpec(spec);
    if (!own)
        return layout;
    layout.glyphs.reserve(text.size());
    double x = 0;
    for (std::size_t at = 0; at < text.size();) {
        int length = 1;
        const char32_t codePoint = NextFaceCodePoint(text, at, length);
        const SCFontFace* font = own;
        unsigned glyph = own->GlyphIndex(codePoint);
        // Glyph 0 means the face lacks the character. Spaces and control characters look for no
        // fallback; when none is found, glyph 0 of the spec's own face is kept and its advance
        // still counts.
        if (glyph == 0 && codePoint > 0x20) {
            if (const SCFontFace* fallback = FallbackFaceForSpec(spec, codePoint)) {
                font = fallback;
                glyph = fallback->GlyphIndex(codePoint);
            }
        }
        layout.glyphs.push_back({font, glyph, x, at, length});
        x += font->Advance(glyph, size);
        at += static_cast<std::size_t>(length);
    }
    layout.width = x;
    return layout;
}

double FaceTextWidth(const SVFontSpec& spec, const std::string& text, double size) {
    return LayOutFaceText(spec, text, size).width;
}

SCFaceLineMetrics FaceLineMetrics(const SVFontSpec& spec, double size) {
    const SCFontFace* font = FaceForSpec(spec);
    if (!font)
        return {};
    const double scale = size / font->unitsPerEm;
    if (font->hasTypoMetrics && (IsCourierFamily(spec.GetName()) || IsCourierFamily(MappedFamily(spec))))
        return {font->typoAscender * scale, font->typoDescender * scale, font->typoLineGap * scale};
    // The descender counts as a positive depth. Height 1200, ascender 900 and descender 250 leave
    // a gap of 50, which at size 20 with 1000 units per em is 1; a negative gap becomes 0.
    const double gap = font->height - (font->ascender + font->descender);
    return {font->ascender * scale, font->descender * scale, gap > 0 ? gap * scale : 0.0};
}

SVFontMetrics FaceFontMetrics(const SVFontSpec& spec) {
    const SCFaceLineMetrics metrics = FaceLineMetrics(spec, spec.GetSize());
    auto whole = [](double value) { return static_cast<int>(value + 0.5); };
    return SVFontMetrics(whole(metrics.ascent), whole(metrics.descent), whole(metrics.leading), 0);
}

SVGenericDimension<int> MeasureFaceText(const std::string& text, const SVFontSpec& spec, double scale) {
    const int width = RoundTextWidth(FaceTextWidth(spec, text, spec.GetSize() * scale), spec);
    int height;
    // With one of these styles the scaled line, leading included, is rounded once; otherwise
    // ascent and descent are rounded separately at the unscaled size. At scale 1, 9.4 + 2.4 + 0.5
    // gives 12 the first way and 9 + 2 = 11 the second.
    if (spec.GetStyle() & kFaceMeasuredHeightStyles) {
        const SCFaceLineMetrics line = FaceLineMetrics(spec, spec.GetSize() * scale);
        height = static_cast<int>(std::lround(line.ascent + line.descent + line.leading));
    } else {
        const SVFontMetrics metrics = FaceFontMetrics(spec);
        height = metrics.GetAscent() + metrics.GetDescent();
    }
    return {width, height};
}

SVGenericDimension<int> MeasureFaceTextInBox(const std::string& text, const SVFontSpec& spec,
                                             const SVGenericRect<int>& box, double scale) {
    const double size = spec.GetSize() * scale;
    auto measure = [&spec, size](const std::string& candidate) { return FaceTextWidth(spec, candidate, size); };
    const std::vector<std::string> lines = WrapText(text, box.width, measure);
    double widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, measure(line));
    const SCFaceLineMetrics metrics = FaceLineMetrics(spec, size);
    const double height = static_cast<double>(lines.size()) * (metrics.ascent + metrics.descent + metrics.leading);
    // Only the height is held to the box; the width may exceed it when a single character is wider
    // than the box.
    return {RoundTextWidth(widest, spec), static_cast<int>(std::lround(std::min<double>(box.height, height)))};
}

SVGenericDimension<int> MeasureFaceAttributedText(const SVAttributedString& text, double scale) {
    const SVFontDesc plain;
    double widest = 0, height = 0, lineWidth = 0, lineHeight = 0;
    auto endLine = [&] {
        widest = std::max(widest, lineWidth);
        height += lineHeight;
        lineWidth = 0;
        lineHeight = 0;
    };
    text.VisitRuns([&](const std::string& piece, const SVFontDesc* desc) {
        const SVFontSpec& spec = desc ? static_cast<const SVFontSpec&>(*desc) : plain;
        const double size = spec.GetSize() * scale;
        const SCFaceLineMetrics metrics = FaceLineMetrics(spec, size);
        const double pieceHeight = metrics.ascent + metrics.descent + metrics.leading;
        std::size_t at = 0;
        while (true) {
            const std::size_t end = piece.find_first_of("\r\n", at);
            lineWidth += FaceTextWidth(spec, piece.substr(at, end == std::string::npos ? std::string::npos : end - at),
                                       size);
            // Set even for an empty piece, so a blank line between two breaks still takes the
            // height of its run.
            lineHeight = std::max(lineHeight, pieceHeight);
            if (end == std::string::npos)
                break;
            endLine();
            at = end + (piece.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        return false;
    });
    endLine();
    // The small subtraction keeps floating-point noise from adding a unit: 120.0000000001 gives
    // 120, while 120.2 gives 121.
    return {static_cast<int>(std::ceil(widest - 1e-9)), static_cast<int>(std::lround(height))};
}

SVGenericRect<int> TextBoxFor(const SVGenericRect<int>& rect, const SVFontSpec& spec) {
    SVGenericRect<int> box = rect;
    if ((spec.GetStyle() & kFaceMeasuredHeightStyles) == 0 && box.height <= 15) {
        // The box grows at the top and its bottom edge stays: y 20 with height 12 becomes y 17
        // with height 15.
        const int grow = box.height / 4;
        box.y -= grow;
        box.height += grow;
    }
    return box;
}

bool HasTextBackground(const SVColor& color) {
    return !(color == SVColor::White()) && !(color == SVColor::NoColor());
}

double AlignedOffset(int alignment, double space, double width) {
    // A text wider than the space gets a negative offset when centred or right-aligned: space 40
    // and width 100 give -30 and -60.
    if (alignment == 1)
        return (space - width) / 2;
    if (alignment == 2)
        return space - width;
    return 0;
}

std::vector<std::string> WrapText(const std::string& text, double width,
                                  const std::function<double(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", at);
        WrapParagraph(text.substr(at, end == std::string::npos ? std::string::npos : end - at), width, measure,
                      lines);
        if (end == std::string::npos)
            break;
        // CR LF is skipped as one break, so it adds no empty line, while two LFs in a row give one
        // between them. Empty text still gives one empty line.
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

} // namespace sv::platform
