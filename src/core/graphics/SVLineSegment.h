#pragma once

#include "core/text/SVGenericPoint.h"

// One straight piece of a polyline.
struct SVLineSegment {
    SVGenericPoint<int> from;
    SVGenericPoint<int> to;
};
