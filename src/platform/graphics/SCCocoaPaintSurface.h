#pragma once

#include "core/graphics/SVPaintSurfaceImp.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class SVGraphicsImp;

// The paint surface of a view shown in a Qt widget: where the view lies in its window and on the
// screen, and the drawing port of the view (the graphics its owner draws outside a paint event
// with, given by the owner; none without one). Screen points are the core's, with y growing
// upward from the bottom of the primary screen (SCScreenGeometry). The surface keeps only a
// guarded pointer to the widget: once the widget is gone it answers like a surface without a
// view. Main thread only.
class SCCocoaPaintSurface : public SVPaintSurfaceImp {
public:
    using PortSource = std::function<SVGraphicsImp*()>;
    using Invalidator = std::function<void(const SVGenericRect<int>&)>;

    // The view alone: no window, empty rectangle, origin 0, scale 1.
    explicit SCCocoaPaintSurface(QWidget* view);
    // The view's window is the widget's top-level widget. Without an invalidator a rectangle to
    // redisplay is handed to QWidget::update.
    SCCocoaPaintSurface(QWidget* view, const SVGenericRect<int>& rect, const SVGenericPoint<int>& origin, double scale,
                        PortSource port = {}, Invalidator invalidate = {});

    // The widget's rectangle, truncated; empty without a widget.
    SVGenericRect<int> GetBounds() const override;
    // The port the owner gives (an SVGraphicsImp); null without one.
    void* GetGraphicsPort() const override;
    // Shown: the widget is visible and its window has a native window.
    bool IsValid() const override;
    SVGenericPoint<int> LocalToScreen(const SVGenericPoint<int>& point) const override;
    SVGenericPoint<int> ScreenToLocal(const SVGenericPoint<int>& point) const override;
    SVGenericPoint<int> LocalToWindow(const SVGenericPoint<int>& point) const override;
    SVGenericPoint<int> WindowToLocal(const SVGenericPoint<int>& point) const override;
    // The window's frame in the core's screen co-ordinates: {int(x), int(y), int(x + width) −
    // int(x), int(y + height) − int(y)}; zero without a window.
    SVGenericRect<int> GetWindowFrame() const override;
    void InvalidateViewRect(const SVGenericRect<double>& rect) override;

    QWidget* GetWidget() const { return mWidget.data(); }

private:
    QPointer<QWidget> mWidget;
    PortSource mPort;
    Invalidator mInvalidate;
};
