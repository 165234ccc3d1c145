#pragma once

#include "core/graphics/SVGraphics.h"

// Raises the process-wide printing flag for its lifetime and puts back the value it found, so
// that nested scopes and printers restore correctly. While the flag is up, drawing code leaves
// screen-only marks out (SVGraphics::IsPrinting).
class SVPrintingScope {
public:
    SVPrintingScope() : mKept(SVGraphics::SetPrintingFlag(true)) {}
    ~SVPrintingScope() { SVGraphics::SetPrintingFlag(mKept); }
    SVPrintingScope(const SVPrintingScope&) = delete;
    SVPrintingScope& operator=(const SVPrintingScope&) = delete;

private:
    bool mKept;
};
