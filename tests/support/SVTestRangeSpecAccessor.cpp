/*
 * Answers range queries by scanning one UTF-16 string afresh each time, so a new text, wrap width
 * or page size takes effect at the next query with no cache to clear. The Imp methods count
 * themselves first, while the Paragraph and LineStarts helpers they share stay uncounted. Pages
 * are built from line starts. Replacing the text keeps the selection and the paragraph
 * identifiers, which are stored by index.
 */
#include "support/SVTestRangeSpecAccessor.h"

#include "core/text/ranges/SVRangeSpec.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <numeric>

namespace {

constexpr SVGenericRange<int> kUnresolved(kUnresolvedRangeStart, 0, false);

// Judged one UTF-16 unit at a time: surrogate halves are not alphanumeric, so a letter outside the
// BMP splits a word.
bool IsWordUnit(char16_t unit) { return unit == u'\'' || u_isalnum(unit); }

bool EndsLine(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

} // namespace

SVTestRangeSpecAccessor::SVTestRangeSpecAccessor(std::u16string text) : mText(std::move(text)) {}

SVRangeSpecTestTextMaker SVTestRangeSpecAccessor::Maker() {
    return [](const std::u16string& content) -> std::unique_ptr<SVRangeSpecTestText> {
        return std::make_unique<SVTestRangeSpecAccessor>(content);
    };
}

void SVTestRangeSpecAccessor::SetText(std::u16string text) { mText = std::move(text); }

void SVTestRangeSpecAccessor::Select(int anchor, int active) {
    mAnchor = anchor;
    mActive = active;
}

void SVTestRangeSpecAccessor::SetParagraphID(int paragraph, const SVUUID& id) { mParagraphIDs[paragraph] = id; }

int SVTestRangeSpecAccessor::GetTotalCalls() const { return std::accumulate(mCalls.begin(), mCalls.end(), 0); }

SVGenericRange<int> SVTestRangeSpecAccessor::Paragraph(int offset) const {
    if (offset < 0 || offset > Size())
        return kUnresolved;
    // In "AB\rCD" offset 2, the CR itself, gives {0, 3} and offset 3 gives {3, 5}. After a closing
    // CR the text end gives an empty range: {2, 2} in "A\r".
    int start = offset;
    while (start > 0 && mText[static_cast<std::size_t>(start - 1)] != u'\r')
        --start;
    int end = offset;
    while (end < Size() && mText[static_cast<std::size_t>(end)] != u'\r')
        ++end;
    if (end < Size())
        ++end; // the end mark
    return {start, end, false};
}

std::vector<int> SVTestRangeSpecAccessor::LineStarts() const {
    std::vector<int> starts{0};
    int lineStart = 0;
    for (int i = 0; i < Size(); ++i) {
        const bool full = mWrapWidth > 0 && i + 1 - lineStart == mWrapWidth;
        // A break on the last unit opens no line: with width 3, "ABCDEF" has starts 0 and 3 only.
        // CR followed by LF makes two breaks.
        if ((EndsLine(mText[static_cast<std::size_t>(i)]) || full) && i + 1 < Size()) {
            lineStart = i + 1;
            starts.push_back(lineStart);
        }
    }
    return starts;
}

SVGenericRange<int> SVTestRangeSpecAccessor::ImpGetParagraphRange(int offset) const {
    Count(Query::ParagraphAtOffset);
    return Paragraph(offset);
}

SVGenericRange<int> SVTestRangeSpecAccessor::ImpGetParagraphRange(const SVUUID& id) const {
    Count(Query::ParagraphWithID);
    for (const auto& [index, paragraphID] : mParagraphIDs) {
        if (paragraphID != id)
            continue;
        SVGenericRange<int> paragraph = Paragraph(0);
        // Stops at the text end, so an index past the last paragraph yields the last one reached.
        // An identifier given to two paragraphs resolves to the lower index, as the map is
        // ordered.
        for (int i = 0; i < index && paragraph.end < Size(); ++i)
            paragraph = Paragraph(paragraph.end);
        return paragraph;
    }
    return kUnresolved;
}

SVGenericRange<int> SVTestRangeSpecAccessor::ImpGetWordRange(int offset) const {
    Count(Query::Word);
    if (offset < 0 || offset > Size())
        return {offset, offset, false};
    auto wordAt = [this](int i) { return i >= 0 && i < Size() && IsWordUnit(mText[static_cast<std::size_t>(i)]); };
    if (!wordAt(offset) && !wordAt(offset - 1))
        return {offset, offset, false};
    // A caret just behind a word still belongs to it: in "ab cd" offset 2 steps back to 1 and
    // gives {0, 2}.
    int start = wordAt(offset) ? offset : offset - 1;
    while (wordAt(start - 1))
        --start;
    int end = wordAt(offset) ? offset : offset - 1;
    while (wordAt(end))
        ++end;
    return {start, end, false};
}

SVGenericRange<int> SVTestRangeSpecAccessor::ImpGetLineRange(int offset) const {
    Count(Query::Line);
    if (offset < 0 || offset > Size())
        return kUnresolved;
    const std::vector<int> starts = LineStarts();
    // Finds the first start beyond the offset, so an offset on a line start belongs to that line.
    // Start 0 is always listed, which keeps next - 1 valid.
    const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
    const int start = *(next - 1);
    const int end = next == starts.end() ? Size() : *next;
    return {start, end, false};
}

SVGenericRange<int> SVTestRangeSpecAccessor::ImpGetPageRange(int page) const {
    Count(Query::Page);
    const std::vector<int> starts = LineStarts();
    const int lines = static_cast<int>(starts.size());
    const int perPage = mLinesPerPage > 0 ? mLinesPerPage : lines;
    const long first = static_cast<long>(page) * perPage;
    if (page < 0 || first >= lines)
        return {Size(), Size(), true};
    const long after = first + perPage;
    const int end = after >= lines ? Size() : starts[static_cast<std::size_t>(after)];
    return {starts[static_cast<std::size_t>(first)], end, end == Size()};
}

SVGenericRange<int> SVTestRangeSpecAccessor::ImpGetSelectionRange() const {
    Count(Query::Selection);
    // Ordering the ends loses the direction; ImpGetAnchor still tells which end is the anchor.
    return {std::min(mAnchor, mActive), std::max(mAnchor, mActive), mSelectionFlag};
}

SVGenericRange<int> SVTestRangeSpecAccessor::ImpGetDocumentRange() const {
    Count(Query::Document);
    return {0, Size(), false};
}

int SVTestRangeSpecAccessor::ImpGetPosition(const SVPositionSpec& position) const {
    Count(Query::Position);
    return position.Resolve(this);
}

int SVTestRangeSpecAccessor::ImpGetOffsetAtPoint(const SVGenericPoint<int>& point) const {
    Count(Query::OffsetAtPoint);
    // With 100 columns the point (5, 2) is offset 205, or the text size if that is smaller.
    const long offset = static_cast<long>(point.y) * mColumns + point.x;
    return static_cast<int>(std::clamp<long>(offset, 0, Size()));
}

int SVTestRangeSpecAccessor::ImpGetAnchor() const {
    Count(Query::Anchor);
    return mAnchor;
}

SVGenericRange<int> SVTestRangeSpecAccessor::ImpGetVisibleRange() const {
    Count(Query::Visible);
    return GetRange(SVRectangleRangeSpec(mVisibleRect));
}

char16_t SVTestRangeSpecAccessor::ImpGetCharacter(int offset) const {
    Count(Query::Character);
    if (offset < 0 || offset >= Size())
        return 0;
    return mText[static_cast<std::size_t>(offset)];
}
