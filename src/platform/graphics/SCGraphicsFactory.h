#pragma once

#include "core/graphics/SVGraphicsFactory.h"

// The graphics factory over Qt: QPainter graphics, null paint surfaces and Qt's screens.
//
// Units: the factory reports 72 units per inch, and one core unit is one device-independent pixel
// of Qt (a point on the screen, as the core expects); the graphics scale the painter for their
// own zoom, bitmaps carry the screen's device pixel ratio, and fonts given in points are sized
// so that a point is one unit on every device (SCGraphicsImp::FontForDevice).
// Screen frames are answered in the core's bottom-left global co-ordinates (SCScreenGeometry).
class SCGraphicsFactory : public SVGraphicsFactory {
public:
    std::unique_ptr<SVGraphicsImp> CreateGraphicsImp() override;
    bool Supports(const void*) override { return true; }
    float GetHorizontalResolution() override { return 72.0f; }
    float GetVerticalResolution() override { return GetHorizontalResolution(); }
    int GetScreenCount() override;
    // The screen's available geometry (without panels), flipped to bottom-left co-ordinates.
    SVGenericRect<int> GetScreenFrame(int index, bool flag) override;
    // Over the screens' full frames, flipped to bottom-left co-ordinates.
    SVGenericRect<int> GetDesktopBounds(bool belowMenuBar) override;
    std::unique_ptr<SVPaintSurfaceImp> CreatePaintSurface() override;
    std::unique_ptr<SVPaintSurfaceImp> CreatePaintSurface(void* argument) override;
};

namespace sv::platform {
// Installs the graphics, offscreen graphics, image and bitmap factories of the Qt layer, and its
// workspace helper.
void InstallGraphics();
} // namespace sv::platform
