/*
 * Pairs a width with a height, both zero by default and compared member by member.
 */
#pragma once

template <class T>
struct SVGenericDimension {
    T width{};
    T height{};

    constexpr SVGenericDimension() = default;
    constexpr SVGenericDimension(T w, T h) : width(w), height(h) {}

    friend constexpr bool operator==(const SVGenericDimension&, const SVGenericDimension&) = default;
};
