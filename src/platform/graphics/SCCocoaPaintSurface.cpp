/*
 * Answers where a Qt widget lies in its window and on the screen, and passes redraw requests to
 * the owner or to Qt. Screen points go through Qt's global co-ordinates and a flip of y, while
 * window points are mapped through the top-level widget with no flip. The guarded widget pointer
 * is tested before each use, since the widget may be destroyed before the surface.
 */
#include "platform/graphics/SCCocoaPaintSurface.h"

#include "platform/graphics/SCScreenGeometry.h"

#include <cmath>
#include <utility>

namespace {

// y turned about the primary screen's height: the core's screen co-ordinates to Qt's and back.
QPointF FlipPoint(const QPointF& point)
{
    // The flip is its own inverse, so it serves both directions: with a height of 900, y 100
    // becomes 800 and 800 becomes 100.
    return {point.x(), sv::platform::PrimaryScreenHeight() - point.y()};
}

SVGenericPoint<int> Truncated(const QPointF& point)
{
    // The cast cuts towards zero: 10.7 becomes 10 and -0.5 becomes 0.
    return {static_cast<int>(point.x()), static_cast<int>(point.y())};
}

QPointF ToQPointF(const SVGenericPoint<int>& point)
{
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

} // namespace

SCCocoaPaintSurface::SCCocoaPaintSurface(QWidget* view)
    : SVPaintSurfaceImp(nullptr, view, {}, {0, 0}, 1.0), mWidget(view)
{
}

SCCocoaPaintSurface::SCCocoaPaintSurface(QWidget* view, const SVGenericRect<int>& rect,
                                         const SVGenericPoint<int>& origin, double scale, PortSource port,
                                         Invalidator invalidate)
    : SVPaintSurfaceImp(view ? view->window() : nullptr, view, rect, origin, scale), mWidget(view),
      mPort(std::move(port)), mInvalidate(std::move(invalidate))
{
}

SVGenericRect<int> SCCocoaPaintSurface::GetBounds() const
{
    if (!mWidget)
        return {};
    return {0, 0, mWidget->width(), mWidget->height()};
}

void* SCCocoaPaintSurface::GetGraphicsPort() const
{
    return mWidget && mPort ? static_cast<void*>(mPort()) : nullptr;
}

bool SCCocoaPaintSurface::IsValid() const
{
    return mWidget && GetWindow() && mWidget->isVisible() && mWidget->window()->windowHandle();
}

SVGenericPoint<int> SCCocoaPaintSurface::LocalToScreen(const SVGenericPoint<int>& point) const
{
    if (!mWidget)
        return point;
    return Truncated(FlipPoint(mWidget->mapToGlobal(ToQPointF(point))));
}

SVGenericPoint<int> SCCocoaPaintSurface::ScreenToLocal(const SVGenericPoint<int>& point) const
{
    if (!mWidget)
        return point;
    // The flip comes before the mapping here and after it in LocalToScreen, because mapFromGlobal
    // expects Qt's y, which grows downward.
    return Truncated(mWidget->mapFromGlobal(FlipPoint(ToQPointF(point))));
}

SVGenericPoint<int> SCCocoaPaintSurface::LocalToWindow(const SVGenericPoint<int>& point) const
{
    if (!mWidget)
        return {0, 0};
    return Truncated(mWidget->mapTo(mWidget->window(), ToQPointF(point)));
}

SVGenericPoint<int> SCCocoaPaintSurface::WindowToLocal(const SVGenericPoint<int>& point) const
{
    if (!mWidget)
        return {0, 0};
    return Truncated(mWidget->mapFrom(mWidget->window(), ToQPointF(point)));
}

SVGenericRect<int> SCCocoaPaintSurface::GetWindowFrame() const
{
    if (!mWidget || !GetWindow())
        return {0, 0, 0, 0};
    const QRectF frame =
        sv::platform::FlipScreenRect(QRectF(mWidget->window()->frameGeometry()), sv::platform::PrimaryScreenHeight());
    const int left = static_cast<int>(frame.x());
    const int top = static_cast<int>(frame.y());
    // The far edges are truncated before the near ones are subtracted, so the size agrees with the
    // truncated edges: x 10.6 with width 20.6 gives 31 - 10 = 21, not 20.
    return {left, top, static_cast<int>(frame.x() + frame.width()) - left,
            static_cast<int>(frame.y() + frame.height()) - top};
}

void SCCocoaPaintSurface::InvalidateViewRect(const SVGenericRect<double>& rect)
{
    if (!mWidget)
        return;
    // Rounds outward so that partly covered units are redrawn too: x 1.5 with width 2 spans 1 to
    // 4, a width of 3.
    const int left = static_cast<int>(std::floor(rect.x));
    const int top = static_cast<int>(std::floor(rect.y));
    const SVGenericRect<int> whole{left, top, static_cast<int>(std::ceil(rect.x + rect.width)) - left,
                                   static_cast<int>(std::ceil(rect.y + rect.height)) - top};
    if (mInvalidate)
        mInvalidate(whole);
    else
        mWidget->update(whole.x, whole.y, whole.width, whole.height);
}
