/*
 * Supplies what a surface answers when its platform subclass overrides nothing: bounds and
 * validity come from the values stored at construction, so they do not follow later changes to the
 * view or window.
 */
#include "core/graphics/SVPaintSurfaceImp.h"

SVPaintSurfaceImp::SVPaintSurfaceImp(void* window, void* view, const SVGenericRect<int>& bounds,
                                     const SVGenericPoint<int>& origin, double scale)
    : mWindow(window), mView(view), mBounds(bounds), mOrigin(origin), mScale(scale) {}

SVPaintSurfaceImp::~SVPaintSurfaceImp() = default;

SVGenericRect<int> SVPaintSurfaceImp::GetBounds() const { return mBounds; }

void* SVPaintSurfaceImp::GetGraphicsPort() const { return nullptr; }

bool SVPaintSurfaceImp::IsValid() const { return mWindow != nullptr; }

void SVPaintSurfaceImp::InvalidateViewRect(const SVGenericRect<double>&) {}
