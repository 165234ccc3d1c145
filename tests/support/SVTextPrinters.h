/*
 * Streams the text value types through PrintTo overloads, which GoogleTest finds by
 * argument-dependent lookup, so they need to stay in the namespace of those types.
 */
#pragma once

#include "core/text/SVColor.h"
#include "core/text/SVGenericDimension.h"
#include "core/text/SVGenericPoint.h"
#include "core/text/SVGenericRange.h"
#include "core/text/SVGenericRect.h"

#include <ostream>

// Readable failure messages for the text value types.
inline void PrintTo(const SVColor& color, std::ostream* out) {
    *out << "SVColor(" << color.GetRed() << ", " << color.GetGreen() << ", " << color.GetBlue()
         << ", alpha " << color.GetAlpha() << ")";
}

// The flag is printed only when set, {0, 5} or {0, 5, flag}, so ranges differing in it alone still
// read differently.
template <class T>
void PrintTo(const SVGenericRange<T>& range, std::ostream* out) {
    *out << "{" << range.start << ", " << range.end << (range.flag ? ", flag}" : "}");
}

// The last two numbers are width and height, not right and bottom edges.
template <class T>
void PrintTo(const SVGenericRect<T>& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}

template <class T>
void PrintTo(const SVGenericPoint<T>& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

template <class T>
void PrintTo(const SVGenericDimension<T>& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}
