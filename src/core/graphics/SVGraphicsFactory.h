#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVGraphicsImp;
class SVPaintSurfaceImp;

// Makes the platform's graphics implementations and paint surfaces and answers questions about
// the screens. The platform installs its factory at start-up; until then there is none.
// Screen rectangles are in the platform's global screen coordinates.
class SVGraphicsFactory : public SVAbstractSingleton<SVGraphicsFactory> {
public:
    // A new implementation without a drawing target.
    virtual std::unique_ptr<SVGraphicsImp> CreateGraphicsImp() = 0;
    // A capability query; the core does not ask it.
    virtual bool Supports(const void* what) = 0;
    // Dots per inch of the screen; the core's unit conversions divide by 72.
    virtual float GetHorizontalResolution() = 0;
    virtual float GetVerticalResolution() = 0;
    virtual int GetScreenCount() = 0;
    // The usable frame of a screen; the zero rectangle for a screen that does not exist.
    virtual SVGenericRect<int> GetScreenFrame(int index, bool flag) = 0;
    // The rectangle that encloses all screens.
    virtual SVGenericRect<int> GetDesktopBounds(bool belowMenuBar) = 0;
    // A new paint surface for where no view is known yet.
    virtual std::unique_ptr<SVPaintSurfaceImp> CreatePaintSurface() = 0;
    virtual std::unique_ptr<SVPaintSurfaceImp> CreatePaintSurface(void* argument) = 0;
};
