#pragma once

#include <algorithm>
#include <vector>

// A list of ranges (start, end, flag) with one stored flag of its own.
template <class Range>
class SVSmartRanges : public std::vector<Range> {
public:
    SVSmartRanges() = default;
    explicit SVSmartRanges(const std::vector<Range>& ranges) : std::vector<Range>(ranges) {}
    virtual ~SVSmartRanges() = default;

    bool GetFlag() const { return mFlag; }
    void SetFlag(bool flag) { mFlag = flag; }

    // Removes every range whose end is not after its start, keeping the order of the others.
    virtual void Normalize() {
        std::erase_if(*this, [](const Range& range) { return !(range.start < range.end); });
    }

private:
    bool mFlag = false;
};
