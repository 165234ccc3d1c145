#pragma once

#include "core/geometry/SVGenericRect.h"

// The platform's view of the shared page setup, made by the print factory. Rectangles are in
// points: the paper is {0, 0, paper width, paper height}; the page is the printable (imageable)
// area relative to the paper's top-left corner.
class SVPrintAreaImp {
public:
    virtual ~SVPrintAreaImp() = default;

    // Reads the paper and page rectangles of the shared page setup afresh.
    virtual void Refresh(SVGenericRect<int>& paperRect, SVGenericRect<int>& pageRect) = 0;
};
