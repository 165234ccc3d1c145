#pragma once

// A rectangle {x, y, width, height}.
template <class T>
struct SVGenericRect {
    T x{};
    T y{};
    T width{};
    T height{};

    constexpr SVGenericRect() = default;
    constexpr SVGenericRect(T px, T py, T w, T h) : x(px), y(py), width(w), height(h) {}

    static constexpr SVGenericRect Zero() { return SVGenericRect(); }

    constexpr T Right() const { return x + width; }
    constexpr T Bottom() const { return y + height; }

    // True when both rectangles have non-zero width and height and their interiors overlap.
    constexpr bool Intersects(const SVGenericRect& other) const {
        if (width == T{} || height == T{} || other.width == T{} || other.height == T{})
            return false;
        return other.y < y + height && other.y + other.height > y && other.x < x + width &&
               other.x + other.width > x;
    }

    friend constexpr bool operator==(const SVGenericRect&, const SVGenericRect&) = default;
};
