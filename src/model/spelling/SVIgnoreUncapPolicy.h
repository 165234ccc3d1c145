#pragma once

// Whether a capitalisation finding at a start offset is excused. This one excuses none.
class SVIgnoreUncapPolicy {
public:
    virtual ~SVIgnoreUncapPolicy() = default;
    virtual bool IsExempt(const int& start);
};
