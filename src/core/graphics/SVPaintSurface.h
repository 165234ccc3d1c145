#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"

#include <memory>

class SVPaintSurfaceImp;

// Where a pane is shown, as the core passes it around: a shared handle to one platform surface.
// Copies share the surface. The core never draws through it; it asks where things are on screen
// and asks for redraws. A handle without a surface answers like the null surface: not valid,
// zero bounds, points unchanged to the screen and zero for the other conversions.
class SVPaintSurface {
public:
    // A surface from the graphics factory (the null surface), or an empty handle without one.
    SVPaintSurface();
    // Takes ownership of the surface; null gives an empty handle.
    explicit SVPaintSurface(SVPaintSurfaceImp* imp);
    explicit SVPaintSurface(std::unique_ptr<SVPaintSurfaceImp> imp);
    ~SVPaintSurface();
    SVPaintSurface(const SVPaintSurface&);
    SVPaintSurface& operator=(const SVPaintSurface&);
    SVPaintSurface(SVPaintSurface&&) noexcept;
    SVPaintSurface& operator=(SVPaintSurface&&) noexcept;

    void* GetWindow() const;
    void* GetView() const;
    SVGenericPoint<int> GetOrigin() const;
    // Stored in the shared surface, so every copy sees it; an empty handle ignores it.
    void SetOrigin(const SVGenericPoint<int>& origin);
    double GetScale() const;

    SVGenericRect<int> GetBounds() const;
    void* GetGraphicsPort() const;
    bool IsValid() const;
    SVGenericPoint<int> LocalToScreen(const SVGenericPoint<int>& point) const;
    SVGenericPoint<int> ScreenToLocal(const SVGenericPoint<int>& point) const;
    SVGenericPoint<int> LocalToWindow(const SVGenericPoint<int>& point) const;
    SVGenericPoint<int> WindowToLocal(const SVGenericPoint<int>& point) const;

    // Asks for the rectangle of the view to be redisplayed, when the surface is valid and has a view.
    void InvalidateRect(const SVGenericRect<int>& rect);

    // Same window and view, equal stored bounds and origin, exactly equal scales: two surfaces
    // made over one view compare equal even when they are different objects.
    friend bool operator==(const SVPaintSurface& a, const SVPaintSurface& b);

private:
    const SVPaintSurfaceImp& Imp() const;

    std::shared_ptr<SVPaintSurfaceImp> mImp;
};
