/*
 * Lets callers use a paint surface without checking whether there is one. Queries go through
 * Imp(), which picks the held platform surface or, for an empty handle, one shared null surface.
 * Calls that change something test mImp themselves. Copies of a handle refer to the same surface,
 * so an origin set through one shows in the others.
 */
#include "core/graphics/SVPaintSurface.h"

#include "core/graphics/SVGraphicsFactory.h"
#include "core/graphics/SVNullPaintSurface.h"
#include "core/graphics/SVPaintSurfaceImp.h"

namespace {

// What an empty handle answers with. It is never changed: SetOrigin skips it.
const SVPaintSurfaceImp& EmptyHandleSurface() {
    // Built on first use and shared by all empty handles, hence const: a change made through one
    // would show in the others.
    static const SVNullPaintSurface surface;
    return surface;
}

} // namespace

SVPaintSurface::SVPaintSurface() {
    // Without an installed factory the handle just stays empty; nothing is thrown.
    if (const SVGraphicsFactory::Holder& factory = SVGraphicsFactory::GetInstance())
        mImp = factory->CreatePaintSurface();
}

// Takes ownership, so the pointer must not belong to another owner. Null makes an empty handle.
SVPaintSurface::SVPaintSurface(SVPaintSurfaceImp* imp) : mImp(imp) {}

SVPaintSurface::SVPaintSurface(std::unique_ptr<SVPaintSurfaceImp> imp) : mImp(std::move(imp)) {}

SVPaintSurface::~SVPaintSurface() = default;
SVPaintSurface::SVPaintSurface(const SVPaintSurface&) = default;
SVPaintSurface& SVPaintSurface::operator=(const SVPaintSurface&) = default;
SVPaintSurface::SVPaintSurface(SVPaintSurface&&) noexcept = default;
SVPaintSurface& SVPaintSurface::operator=(SVPaintSurface&&) noexcept = default;

const SVPaintSurfaceImp& SVPaintSurface::Imp() const { return mImp ? *mImp : EmptyHandleSurface(); }

void* SVPaintSurface::GetWindow() const { return Imp().GetWindow(); }

void* SVPaintSurface::GetView() const { return Imp().GetView(); }

SVGenericPoint<int> SVPaintSurface::GetOrigin() const { return Imp().GetOrigin(); }

void SVPaintSurface::SetOrigin(const SVGenericPoint<int>& origin) {
    if (mImp)
        mImp->SetOrigin(origin);
}

double SVPaintSurface::GetScale() const { return Imp().GetScale(); }

SVGenericRect<int> SVPaintSurface::GetBounds() const { return Imp().GetBounds(); }

void* SVPaintSurface::GetGraphicsPort() const { return Imp().GetGraphicsPort(); }

bool SVPaintSurface::IsValid() const { return Imp().IsValid(); }

SVGenericPoint<int> SVPaintSurface::LocalToScreen(const SVGenericPoint<int>& point) const {
    return Imp().LocalToScreen(point);
}

SVGenericPoint<int> SVPaintSurface::ScreenToLocal(const SVGenericPoint<int>& point) const {
    return Imp().ScreenToLocal(point);
}

SVGenericPoint<int> SVPaintSurface::LocalToWindow(const SVGenericPoint<int>& point) const {
    return Imp().LocalToWindow(point);
}

SVGenericPoint<int> SVPaintSurface::WindowToLocal(const SVGenericPoint<int>& point) const {
    return Imp().WindowToLocal(point);
}

void SVPaintSurface::InvalidateRect(const SVGenericRect<int>& rect) {
    // The null test must come first, as the other two go through the pointer. Without a valid
    // surface and a view the request is dropped, not kept for later.
    if (!mImp || !mImp->IsValid() || !mImp->GetView())
        return;
    mImp->InvalidateViewRect(SVGenericRect<double>(rect.x, rect.y, rect.width, rect.height));
}

bool operator==(const SVPaintSurface& a, const SVPaintSurface& b) {
    const SVPaintSurfaceImp& x = a.Imp();
    const SVPaintSurfaceImp& y = b.Imp();
    // Compares what the surfaces report, not which objects they are, so handles over two separate
    // surfaces can be equal, and two empty handles are. Bounds are compared as stored, and the
    // scales exactly, without a tolerance.
    return x.GetWindow() == y.GetWindow() && x.GetView() == y.GetView() && x.GetStoredBounds() == y.GetStoredBounds() &&
           x.GetOrigin() == y.GetOrigin() && x.GetScale() == y.GetScale();
}
