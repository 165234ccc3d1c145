#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"

// The platform's description of where a pane is shown: the window and the view that display it,
// the view's bounds when the surface was made, an origin its owner may set, and a scale. The
// window and view are opaque to the core; the platform subclass says what they point to and
// keeps the view alive. Conversions computed in floating point truncate toward zero.
class SVPaintSurfaceImp {
public:
    // No window, no view, zero bounds and origin, scale 1.
    SVPaintSurfaceImp() = default;
    SVPaintSurfaceImp(void* window, void* view, const SVGenericRect<int>& bounds, const SVGenericPoint<int>& origin,
                      double scale);
    virtual ~SVPaintSurfaceImp();

    SVPaintSurfaceImp(const SVPaintSurfaceImp&) = delete;
    SVPaintSurfaceImp& operator=(const SVPaintSurfaceImp&) = delete;

    // The view's bounds; by default those given at construction.
    virtual SVGenericRect<int> GetBounds() const;
    // The platform drawing context of the window; by default none.
    virtual void* GetGraphicsPort() const;
    // Whether the surface is shown; by default whether it has a window.
    virtual bool IsValid() const;
    virtual SVGenericPoint<int> LocalToScreen(const SVGenericPoint<int>& point) const = 0;
    virtual SVGenericPoint<int> ScreenToLocal(const SVGenericPoint<int>& point) const = 0;
    virtual SVGenericPoint<int> LocalToWindow(const SVGenericPoint<int>& point) const = 0;
    virtual SVGenericPoint<int> WindowToLocal(const SVGenericPoint<int>& point) const = 0;
    // The window's frame in screen coordinates.
    virtual SVGenericRect<int> GetWindowFrame() const = 0;
    // Marks a rectangle of the view, in view coordinates, as needing display. The core cannot
    // reach the platform's view itself, so the surface does it; by default nothing happens.
    virtual void InvalidateViewRect(const SVGenericRect<double>& rect);

    // The fields as stored.
    void* GetWindow() const { return mWindow; }
    void* GetView() const { return mView; }
    const SVGenericRect<int>& GetStoredBounds() const { return mBounds; }
    const SVGenericPoint<int>& GetOrigin() const { return mOrigin; }
    void SetOrigin(const SVGenericPoint<int>& origin) { mOrigin = origin; }
    double GetScale() const { return mScale; }

private:
    void* mWindow = nullptr;
    void* mView = nullptr;
    SVGenericRect<int> mBounds;
    SVGenericPoint<int> mOrigin;
    double mScale = 1.0;
};
