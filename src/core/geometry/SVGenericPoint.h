/*
 * Pairs an x with a y, both zero by default and compared together.
 */
#pragma once

template <class T>
struct SVGenericPoint {
    T x{};
    T y{};

    constexpr SVGenericPoint() = default;
    constexpr SVGenericPoint(T px, T py) : x(px), y(py) {}

    friend constexpr bool operator==(const SVGenericPoint&, const SVGenericPoint&) = default;
};
