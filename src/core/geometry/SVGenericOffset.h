#pragma once

// An offset {x, y} between two positions.
template <class T>
struct SVGenericOffset {
    T x{};
    T y{};

    constexpr SVGenericOffset() = default;
    constexpr SVGenericOffset(T px, T py) : x(px), y(py) {}

    friend constexpr bool operator==(const SVGenericOffset&, const SVGenericOffset&) = default;
};
