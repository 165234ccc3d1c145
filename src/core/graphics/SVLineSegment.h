#pragma once

#include "core/geometry/SVGenericPoint.h"

// One straight piece of a polyline.
struct SVLineSegment {
    SVGenericPoint<int> from;
    SVGenericPoint<int> to;
};
