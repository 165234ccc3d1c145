#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVGlyphRun.h"
#include "core/text/colors/SVColor.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The lines a recording graphics writes, one per call, read like a vector of strings. The lines
// that drawing text writes for every run are kept as they were given (a glyph run's numbers and
// positions as numbers, a rectangle as numbers, a fixed line as its literal) and written out only
// when the log is first read after them, so drawing many pages into a recorder costs what copying
// the values costs, not what formatting every glyph position costs.
class SVRecordingLog {
public:
    using value_type = std::string;
    using size_type = std::size_t;
    using reference = const std::string&;
    using const_reference = const std::string&;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    SVRecordingLog() = default;
    SVRecordingLog(std::initializer_list<std::string> lines) : mLines(lines) {}

    void push_back(std::string line) { mLines.push_back(std::move(line)); }
    // Adds the line "DrawGlyphRun " + the run as sv::test::Describe writes it.
    void PushGlyphRun(const SVGlyphRun& run);
    // Adds the line prefix + the rectangle as sv::test::Describe writes it; prefix is a literal.
    void PushRect(const char* prefix, const SVGenericRect<int>& rect);
    // Adds a line that is a literal.
    void PushLiteral(const char* line);
    // Empties the log, keeping its storage for the next lines.
    void clear();

    size_type size() const { return mLines.size(); }
    bool empty() const { return mLines.empty(); }
    const std::string& operator[](size_type index) const { return Lines()[index]; }
    const std::string& front() const { return Lines().front(); }
    const std::string& back() const { return Lines().back(); }
    const_iterator begin() const { return Lines().begin(); }
    const_iterator end() const { return Lines().end(); }
    // Every line, glyph runs written out.
    const std::vector<std::string>& Lines() const;

    friend bool operator==(const SVRecordingLog& a, const SVRecordingLog& b) { return a.Lines() == b.Lines(); }
    friend bool operator==(const SVRecordingLog& a, const std::vector<std::string>& b) { return a.Lines() == b; }

private:
    // A line not yet written: its index, its kind and its values (a glyph run's glyphs and text
    // lie in the shared stores below).
    struct Pending {
        enum class Kind : std::uint8_t { kGlyphRun, kRect, kLiteral };
        Kind kind = Kind::kLiteral;
        std::size_t line = 0;
        const char* literal = nullptr; // the line, or the rectangle's prefix
        SVGenericRect<int> rect;
        std::size_t family = 0;
        double size = 0;
        SVColor color;
        std::size_t firstGlyph = 0;
        std::size_t glyphCount = 0;
        std::size_t textStart = 0;
        std::size_t textLength = 0;
        bool rightToLeft = false;
    };

    void WritePending() const;

    mutable std::vector<std::string> mLines;
    mutable std::vector<Pending> mPending;
    mutable std::vector<std::string> mFamilies;
    mutable std::vector<std::uint32_t> mGlyphs;
    mutable std::vector<SVGlyphPosition> mPositions;
    mutable std::string mTexts;
};

namespace sv::test {
// Appends the value as printf's "%g" writes it (six significant digits).
void AppendNumber(std::string& text, double value);
// Appends a glyph run as the recording graphics logs it: the family, size, colour, each glyph as
// number@x,y, the text, and " rtl" for a right-to-left run.
void AppendGlyphRun(std::string& text, const std::string& family, double size, const SVColor& color,
                    const std::uint32_t* glyphs, const SVGlyphPosition* positions, std::size_t count,
                    const char* runText, std::size_t runTextLength, bool rightToLeft);
} // namespace sv::test
