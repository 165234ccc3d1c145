#pragma once

#include "core/geometry/SVGenericRange.h"

#include <string>

// One sentence as a text object hands it out: its text, already normalised (accents removed,
// typographic quotes made straight), and where it lies in the text. The range is kept in UTF-16
// units of the text it came from, since the normalised text may be shorter or longer than the
// original in any unit.
class SVSentence {
public:
    SVSentence() = default; // empty text at 0
    // A sentence whose original text had as many UTF-16 units as the normalised one.
    SVSentence(const std::string& text, int start);
    // A sentence that ran from start to end (exclusive) in the original text.
    SVSentence(const std::string& text, int start, int end);
    virtual ~SVSentence() = default;

    std::string GetText() const { return mText; }
    // {start, end}.
    SVGenericRange<int> GetRange() const;
    // The range without the spaces and CRs that end the sentence; a sentence of nothing but
    // spaces and CRs, or an empty one, gives a caret at its start.
    SVGenericRange<int> GetTrimmedRange() const;

private:
    std::string mText;
    int mStart = 0;
    int mEnd = 0;
};
