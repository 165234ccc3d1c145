#pragma once

#include <QImage>

class QWidget;

// Snapshots of views: a view and its direct children as drawn now, in a transparent image.
class SCViewCacheUtil {
public:
    static QImage CacheImageOfView(QWidget& view) { return CacheImageOfView(view, 0); }
    // The view's drawing, then each of its shown direct children at its place (deeper children
    // only as far as their parents draw them), clipped to the view's rectangle less the inset on
    // every side; the rest stays transparent. Controls that are switched off are drawn as if they
    // were on and switched off again afterwards. A null image for a view without an area.
    static QImage CacheImageOfView(QWidget& view, int inset);
};
