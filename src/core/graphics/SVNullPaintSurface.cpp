/*
 * Answers with constants, except that LocalToScreen returns its argument. Conversions therefore do
 * not round-trip: (5, 7) goes to the screen as (5, 7) but comes back through ScreenToLocal as (0,
 * 0).
 */
#include "core/graphics/SVNullPaintSurface.h"

void* SVNullPaintSurface::GetGraphicsPort() const { return nullptr; }

SVGenericPoint<int> SVNullPaintSurface::LocalToScreen(const SVGenericPoint<int>& point) const { return point; }

SVGenericPoint<int> SVNullPaintSurface::ScreenToLocal(const SVGenericPoint<int>&) const {
    return SVGenericPoint<int>();
}

SVGenericPoint<int> SVNullPaintSurface::LocalToWindow(const SVGenericPoint<int>&) const {
    return SVGenericPoint<int>();
}

SVGenericPoint<int> SVNullPaintSurface::WindowToLocal(const SVGenericPoint<int>&) const {
    return SVGenericPoint<int>();
}

SVGenericRect<int> SVNullPaintSurface::GetWindowFrame() const { return SVGenericRect<int>(); }
