/*
 * Queues log lines as raw values and turns them into text on the first read. Each deferred push
 * puts an empty string in the line list, so order and size are right at once, and an entry holding
 * that line's index. Glyphs, positions and texts of all queued runs lie end to end in shared
 * stores, which entries address by offset. Reading through Lines fills the empty strings, then
 * drops the entries and stores together, since the offsets mean nothing without them.
 */
#include "support/recording/SVRecordingLog.h"

#include "support/recording/SVRecordingGraphicsImp.h"

#include <algorithm>
#include <charconv>

namespace sv::test {

void AppendNumber(std::string& text, double value) {
    char digits[32];
    // to_chars writes no terminating null, so the end pointer it returns bounds the append. 12.5
    // gives "12.5" and 1234567 gives "1.23457e+06".
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr);
}

void AppendGlyphRun(std::string& text, const std::string& family, double size, const SVColor& color,
                    const std::uint32_t* glyphs, const SVGlyphPosition* positions, std::size_t count,
                    const char* runText, std::size_t runTextLength, bool rightToLeft) {
    text.append("font \"").append(family).append("\" ");
    AppendNumber(text, size);
    text.append(" ").append(Describe(color)).append(" glyphs");
    for (std::size_t g = 0; g < count; ++g) {
        text += ' ';
        char glyph[24];
        text.append(glyph, std::to_chars(glyph, glyph + sizeof glyph, glyphs[g]).ptr);
        text += '@';
        AppendNumber(text, positions[g].x);
        text += ',';
        AppendNumber(text, positions[g].y);
    }
    text.append(" text \"").append(runText, runTextLength).append("\"");
    if (rightToLeft)
        text += " rtl";
}

} // namespace sv::test

void SVRecordingLog::PushGlyphRun(const SVGlyphRun& run) {
    Pending pending;
    pending.kind = Pending::Kind::kGlyphRun;
    pending.line = mLines.size();
    // Only the last stored name is compared: runs in A, A, B, A store A, B, A. An index is kept
    // because growth of the vector would move the strings.
    if (mFamilies.empty() || mFamilies.back() != run.family)
        mFamilies.push_back(run.family);
    pending.family = mFamilies.size() - 1;
    pending.size = run.size;
    pending.color = run.color;
    pending.firstGlyph = mGlyphs.size();
    pending.glyphCount = run.glyphs.size();
    mGlyphs.insert(mGlyphs.end(), run.glyphs.begin(), run.glyphs.end());
    // A run with fewer positions than glyphs (an invalid run) shows the missing ones at 0,0.
    const std::size_t positioned = std::min(run.positions.size(), run.glyphs.size());
    mPositions.insert(mPositions.end(), run.positions.begin(), run.positions.begin() + std::ptrdiff_t(positioned));
    // Keeps positions parallel to glyphs, as firstGlyph indexes both stores. Three glyphs with one
    // position get two padding entries; surplus positions were cut off above.
    mPositions.resize(mGlyphs.size());
    pending.textStart = mTexts.size();
    pending.textLength = run.text.size();
    mTexts += run.text;
    pending.rightToLeft = run.rightToLeft;
    mPending.push_back(pending);
    mLines.emplace_back();
}

void SVRecordingLog::PushRect(const char* prefix, const SVGenericRect<int>& rect) {
    Pending pending;
    pending.kind = Pending::Kind::kRect;
    pending.line = mLines.size();
    // Only the pointer is stored, so the characters must last until the line is written.
    pending.literal = prefix;
    pending.rect = rect;
    mPending.push_back(pending);
    mLines.emplace_back();
}

void SVRecordingLog::PushLiteral(const char* line) {
    Pending pending;
    pending.line = mLines.size();
    pending.literal = line;
    mPending.push_back(pending);
    mLines.emplace_back();
}

void SVRecordingLog::clear() {
    mLines.clear();
    mPending.clear();
    mFamilies.clear();
    mGlyphs.clear();
    mPositions.clear();
    mTexts.clear();
}

const std::vector<std::string>& SVRecordingLog::Lines() const {
    // Size and empty don't come through here, so they leave the queue unwritten. Of begin and end,
    // the second call finds nothing pending and both refer to the same strings.
    if (!mPending.empty())
        WritePending();
    return mLines;
}

void SVRecordingLog::WritePending() const {
    for (const Pending& entry : mPending) {
        std::string& line = mLines[entry.line];
        switch (entry.kind) {
        case Pending::Kind::kGlyphRun:
            line = "DrawGlyphRun ";
            sv::test::AppendGlyphRun(line, mFamilies[entry.family], entry.size, entry.color,
                                     mGlyphs.data() + entry.firstGlyph, mPositions.data() + entry.firstGlyph,
                                     entry.glyphCount, mTexts.data() + entry.textStart, entry.textLength,
                                     entry.rightToLeft);
            break;
        case Pending::Kind::kRect:
            line = entry.literal;
            line += sv::test::Describe(entry.rect);
            break;
        case Pending::Kind::kLiteral:
            line = entry.literal;
            break;
        }
    }
    mPending.clear();
    mFamilies.clear();
    mGlyphs.clear();
    mPositions.clear();
    mTexts.clear();
}
