#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "support/SVRangeSpecTestText.h"

#include <array>
#include <map>
#include <string>
#include <vector>

// An in-memory text over a UTF-16 string for testing range specs, with simple rules of its own:
// - paragraphs end after each CR (the CR belongs to its paragraph); the text end belongs to the
//   last paragraph; offsets outside 0..size have no paragraph (the unresolved range);
// - words are runs of letters, digits and apostrophes; between words the word is a caret;
// - lines end after each CR or LF and, with a wrap width, every that many units; pages hold a
//   fixed number of lines (all lines are on page 0 when it is 0); the page flag marks the text end;
// - the offset at a point is y * columns + x, kept inside the text;
// - the visible text is the rectangle spec over the visible rectangle;
// - characters outside the text are 0.
// Every query is counted, so tests can check how often a spec asks.
class SVTestRangeSpecAccessor : public SVRangeSpecAccessor, public SVRangeSpecTestText {
public:
    enum class Query {
        ParagraphAtOffset,
        ParagraphWithID,
        Word,
        Line,
        Page,
        Selection,
        Document,
        Position,
        OffsetAtPoint,
        Anchor,
        Visible,
        Character,
        Count
    };

    explicit SVTestRangeSpecAccessor(std::u16string text = std::u16string());

    static SVRangeSpecTestTextMaker Maker();

    void SetText(std::u16string text);
    const std::u16string& GetText() const { return mText; }

    void Select(int anchor, int active) override;
    void SetParagraphID(int paragraph, const SVUUID& id) override;
    const SVRangeSpecAccessor& GetAccessor() const override { return *this; }

    void SetSelectionFlag(bool flag) { mSelectionFlag = flag; }
    void SetWrapWidth(int units) { mWrapWidth = units; }
    void SetLinesPerPage(int lines) { mLinesPerPage = lines; }
    void SetColumns(int columns) { mColumns = columns; }
    void SetVisibleRect(const SVGenericRect<int>& rect) { mVisibleRect = rect; }

    int GetCalls(Query query) const { return mCalls[static_cast<std::size_t>(query)]; }
    int GetTotalCalls() const;
    void ResetCalls() { mCalls.fill(0); }

protected:
    SVGenericRange<int> ImpGetParagraphRange(int offset) const override;
    SVGenericRange<int> ImpGetParagraphRange(const SVUUID& id) const override;
    SVGenericRange<int> ImpGetWordRange(int offset) const override;
    SVGenericRange<int> ImpGetLineRange(int offset) const override;
    SVGenericRange<int> ImpGetPageRange(int page) const override;
    SVGenericRange<int> ImpGetSelectionRange() const override;
    SVGenericRange<int> ImpGetDocumentRange() const override;
    int ImpGetPosition(const SVPositionSpec& position) const override;
    int ImpGetOffsetAtPoint(const SVGenericPoint<int>& point) const override;
    int ImpGetAnchor() const override;
    SVGenericRange<int> ImpGetVisibleRange() const override;
    char16_t ImpGetCharacter(int offset) const override;

private:
    int Size() const { return static_cast<int>(mText.size()); }
    void Count(Query query) const { ++mCalls[static_cast<std::size_t>(query)]; }
    SVGenericRange<int> Paragraph(int offset) const;
    std::vector<int> LineStarts() const;

    std::u16string mText;
    int mAnchor = 0;
    int mActive = 0;
    bool mSelectionFlag = false;
    int mWrapWidth = 0;
    int mLinesPerPage = 0;
    int mColumns = 100;
    SVGenericRect<int> mVisibleRect;
    std::map<int, SVUUID> mParagraphIDs;
    mutable std::array<int, static_cast<std::size_t>(Query::Count)> mCalls{};
};
