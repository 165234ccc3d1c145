#pragma once

#include <climits>

// A resolved text range {start, end, flag}. Never normalised: an end below the start stays.
// A start of INT_MAX marks a range that is not resolved.
template <class T>
struct SVGenericRange {
    T start{};
    T end{};
    bool flag = false;

    constexpr SVGenericRange() = default;
    constexpr SVGenericRange(T s, T e, bool f = false) : start(s), end(e), flag(f) {}

    constexpr T GetLength() const { return end - start; }
    constexpr bool IsEmpty() const { return end <= start; }

    friend constexpr bool operator==(const SVGenericRange&, const SVGenericRange&) = default;
};

inline constexpr int kUnresolvedRangeStart = INT_MAX;
