#pragma once

#include "core/geometry/SVGenericRange.h"

#include <cstdint>

// The data a text keeps beside one paragraph: the range of that paragraph and a state flag.
// While the state flag is set, a deletion that covers the run does not remove it; fitting the run
// to its paragraph again clears it. Text and script runs derive from it and add their data.
class SVAbstractParagraphRun {
public:
    // A run over no paragraph yet: {INT_MAX, 0, false}.
    SVAbstractParagraphRun() = default;
    explicit SVAbstractParagraphRun(const SVGenericRange<int>& range) : mRange(range) {}
    SVAbstractParagraphRun(const SVAbstractParagraphRun&) = default;
    SVAbstractParagraphRun& operator=(const SVAbstractParagraphRun&) = default;
    virtual ~SVAbstractParagraphRun() = 0;

    // Copies start, end and flag.
    virtual void SetRange(const SVGenericRange<int>& range) { mRange = range; }
    const SVGenericRange<int>& GetRange() const { return mRange; }

    // Stored as one byte.
    void SetStateFlag(int value) { mStateFlag = static_cast<std::uint8_t>(value); }
    int GetStateFlag() const { return mStateFlag; }

private:
    SVGenericRange<int> mRange{kUnresolvedRangeStart, 0, false};
    std::uint8_t mStateFlag = 0;
};

inline SVAbstractParagraphRun::~SVAbstractParagraphRun() = default;
