#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/scripttext/SVElementVisitors.h"

#include <cstdint>
#include <string>
#include <vector>

class SVRangeSpec;

// The search walker every search over a text derives from: it keeps the search state, searches
// forward (by the bad-character rule) and backward, wraps around once when an end-of-search
// handler asks for it, and replaces one match or every match. It reaches the text only through
// its own pure virtual operations, so the same loop runs over any text. Offsets are UTF-16 code
// units; patterns and replacements are UTF-8.
//
// Characters compare after the typographic quotes are made straight (U+2018 and U+2019 as the
// apostrophe, U+201C and U+201D as the double quote) and, without match case, after the simple
// upper-case mapping of each code point (a surrogate pair mapped whole), on the pattern and on
// the text alike, so a pattern keeps its length ("Straße" is found with match case off).
// Main thread only; the walker holds no locks.
class SVFindReplace {
public:
    static constexpr int kNoText = 0x7fffffff;

    SVFindReplace();
    virtual ~SVFindReplace();
    SVFindReplace(const SVFindReplace&) = delete;
    SVFindReplace& operator=(const SVFindReplace&) = delete;

    // Re-anchors the walker on the current selection: the position becomes the selection's end,
    // the end bound the document end; the from-top mode, the wrap request and the counters are
    // cleared.
    virtual void Reset();
    // A caret at offset 0, the position 0, and the from-top mode on.
    virtual void StartFromTop();
    // Finds the next match in the direction and selects it; at the end of the search one
    // handler runs and, when it asks for a wrap, the search goes on once from the other end.
    virtual bool Find(const std::string& text, bool matchCase, bool wholeWords, bool continuing,
                      SV::Direction direction, bool noWrap);
    // Replaces the selection left by the previous Find; true when it was replaced.
    virtual bool Replace(const std::string& text, const std::string& replacement);
    // Replaces every match from the top in one change batch with the text processors held;
    // answers the number of replacements made.
    virtual int ReplaceAll(const std::string& text, const std::string& replacement, bool matchCase,
                           bool wholeWords);
    // The start of the next match from the position in the direction, -1 when none.
    virtual int FindString(std::string pattern, bool matchCase, SV::Direction direction);
    // The search step Find calls; here the plain text search.
    virtual int FindIncludingEmbeddedRefs(std::string pattern, bool matchCase, SV::Direction direction);
    // Whether a candidate match counts (whole words, element filter).
    virtual bool IsAcceptableMatch(bool wholeWords, const SVGenericRange<int>& candidate) = 0;
    // The searchable offsets; start kNoText when there is no text.
    virtual SVGenericRange<int> GetDocumentRange() const = 0;
    virtual char16_t GetChar(int offset) const = 0;
    virtual SVGenericRange<int> GetSelectionRange() const = 0;
    virtual void SetSelection(const SVRangeSpec& range) = 0;
    // Replaces the selection when it still holds the search text and leaves the inserted text
    // selected; true when it replaced.
    virtual bool ReplaceSelection(const std::string& replacement, const std::string& text) = 0;
    // The end-of-search handlers: a handler asks for a wrap with RequestWrap.
    virtual void OnEndOfDocument() {}
    virtual void OnStartOfDocument() {}
    virtual void OnEndOfRange() {}
    virtual void OnStartOfRange() {}
    virtual void ShowSelection() = 0;
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
    // The start of the previous match before the position, -1 when none.
    virtual int FindBackward(std::string pattern, bool matchCase);

    // ---- state ----
    int GetPosition() const { return mPosition; }
    void SetPosition(int position) { mPosition = position; }
    const SVGenericRange<int>& GetAnchorRange() const { return mAnchorRange; }
    void SetAnchorRange(const SVGenericRange<int>& range) { mAnchorRange = range; }
    static SVGenericRange<int> UnsetAnchorRange() { return {kNoText, 0, false}; }
    const SVGenericRange<int>& GetSearchRange() const { return mSearchRange; }
    void SetSearchRange(const SVGenericRange<int>& range) { mSearchRange = range; }
    int GetEndBound() const { return mEndBound; }
    void SetEndBound(int bound) { mEndBound = bound; }
    bool IsFromTop() const { return mFromTop; }
    int GetAuxiliaryCounter() const { return mAuxiliaryCounter; }
    void SetAuxiliaryCounter(int count) { mAuxiliaryCounter = count; }
    int GetReplaceCount() const { return mReplaceCount; }
    bool IsWrapRequested() const { return mWrapRequested; }
    void RequestWrap() { mWrapRequested = true; }
    // The shift of a code unit in the table of the latest pattern; -1 when it holds none.
    int GetShift(char16_t unit) const;

    // The comparison form of one unit of a UTF-16 string (quotes made straight and, without
    // match case, the code point upper-cased; a surrogate takes the unit of its mapped pair).
    static char16_t NormalizeUnit(const std::u16string& text, int index, bool matchCase);
    // The comparison form of a pattern, one unit for each of its units.
    static std::u16string NormalizePattern(const std::string& pattern, bool matchCase);

protected:
    // The comparison form of the text unit at the offset.
    char16_t NormalizedCharAt(int offset, bool matchCase) const;
    // The units GetChar answers, when the walker holds them all for the pass; null otherwise.
    virtual const std::u16string* GetUnits() const { return nullptr; }

private:
    void BuildShiftTable(const std::u16string& normalized);
    void WrapAround(SV::Direction direction);
    int SearchForward(const std::u16string& normalized, bool matchCase);

    int mPosition = -1;
    SVGenericRange<int> mAnchorRange{kNoText, 0, false};
    SVGenericRange<int> mSearchRange{-1, -1, false};
    int mEndBound = -1;
    bool mFromTop = false;
    // The bad-character table, flat over every code unit; the units of the latest pattern are
    // remembered so that a rebuild clears only those.
    std::vector<std::uint16_t> mShiftTable;
    std::vector<char16_t> mShiftUnits;
    int mAuxiliaryCounter = 0;
    int mReplaceCount = 0;
    bool mWrapRequested = false;
};
