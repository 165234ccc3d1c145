/*
 * Overloads of PrintTo, which GoogleTest finds by argument-dependent lookup when it prints a
 * value, so they must stay in the namespace of the types they print.
 */
#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/text/colors/SVColor.h"

#include <ostream>

// Readable failure messages for the text value types.
inline void PrintTo(const SVColor& color, std::ostream* out) {
    *out << "SVColor(" << color.GetRed() << ", " << color.GetGreen() << ", " << color.GetBlue()
         << ", alpha " << color.GetAlpha() << ")";
}

// A range from 2 to 5 prints as "{2, 5}", or "{2, 5, flag}" when its flag is set.
template <class T>
void PrintTo(const SVGenericRange<T>& range, std::ostream* out) {
    *out << "{" << range.start << ", " << range.end << (range.flag ? ", flag}" : "}");
}

// The last two numbers are width and height, not the right and bottom edges.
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
