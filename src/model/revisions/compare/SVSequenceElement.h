#pragma once

#include "core/geometry/SVGenericRange.h"

#include <deque>
#include <string>

class SVScript;

namespace sv::compare {

// Which script a compared element comes from.
enum SVCompareSide : int {
    kSecondScript = 0,
    kFirstScript = 1,
    kBothScripts = 2, // an element of the common subsequence
};

// A piece of script text that takes part in a comparison, with the range it was cut from. Two
// elements are equal when their texts are equal byte for byte: range, side, script, element and
// formats take no part.
class SVSequenceElement {
public:
    SVSequenceElement() = default;
    virtual ~SVSequenceElement() = default;
    SVSequenceElement(const SVSequenceElement&) = default;
    SVSequenceElement& operator=(const SVSequenceElement&) = default;

    bool IsLastOfDocument() const { return mLastOfDocument; }
    void SetLastOfDocument(bool last) { mLastOfDocument = last; }
    SVScript* GetScript() const { return mScript; }
    int GetSide() const { return mSide; }
    void SetSide(int side) { mSide = side; }
    const std::string& GetText() const { return mText; }
    const SVGenericRange<int>& GetRange() const { return mRange; }
    int GetStart() const { return mRange.start; }
    int GetEnd() const { return mRange.end; }

    friend bool operator==(const SVSequenceElement& a, const SVSequenceElement& b) { return a.mText == b.mText; }
    // Bytewise order of the texts; a proper prefix comes first.
    friend bool operator<(const SVSequenceElement& a, const SVSequenceElement& b) { return a.mText < b.mText; }

protected:
    SVSequenceElement(SVScript* script, int side) : mScript(script), mSide(side) {}
    void SetRange(const SVGenericRange<int>& range) { mRange = range; }
    void SetText(std::string text) { mText = std::move(text); }
    // The plain text of the element's range, embedded objects' "[]" left out.
    void TakeTextOfRange();

private:
    bool mLastOfDocument = false;
    SVScript* mScript = nullptr;
    int mSide = kSecondScript;
    std::string mText;
    SVGenericRange<int> mRange{kUnresolvedRangeStart, 0};
};

// A compared sequence: elements of one kind, appended at the back.
template <class Element>
using SVSequence = std::deque<Element>;

} // namespace sv::compare
