#pragma once

#include "core/graphics/SVPaintSurfaceImp.h"

// The paint surface of a pane that is not shown anywhere yet: no window, no view, zero bounds,
// never valid. Points stay as they are on the way to the screen; every other conversion and the
// window frame answer zero.
class SVNullPaintSurface : public SVPaintSurfaceImp {
public:
    SVNullPaintSurface() = default;

    void* GetGraphicsPort() const override;
    SVGenericPoint<int> LocalToScreen(const SVGenericPoint<int>& point) const override;
    SVGenericPoint<int> ScreenToLocal(const SVGenericPoint<int>& point) const override;
    SVGenericPoint<int> LocalToWindow(const SVGenericPoint<int>& point) const override;
    SVGenericPoint<int> WindowToLocal(const SVGenericPoint<int>& point) const override;
    SVGenericRect<int> GetWindowFrame() const override;
};
