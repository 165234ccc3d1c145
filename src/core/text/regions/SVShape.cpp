/*
 * Holds an ordered run of rectangles and a cached bounding box that has to follow every change to
 * them. Adding, resizing and outsetting end by recomputing the box; Offset moves box and
 * rectangles by the same amount instead, and Stack leaves the refresh to its caller. SetHeight and
 * Outset measure from the cached box, so it must be current when they start.
 */
#include "core/text/regions/SVShape.h"

#include "core/text/regions/SVRegion.h"

#include <algorithm>

void SVShape::Clear() {
    mRects.clear();
    mBounds = SVGenericRect<int>();
}

void SVShape::AddRect(const SVGenericRect<int>& rect) {
    mRects.push_back(rect);
    if (mStacked && mRects.size() >= 2)
        Stack();
    UpdateBounds();
}

void SVShape::AddShape(const SVShape& shape) {
    // GetRects returns a copy, so the loop does not walk the vector that AddRect is growing, even
    // when a shape is added to itself.
    for (const SVGenericRect<int>& rect : shape.GetRects())
        AddRect(rect);
}

// Heights come only from the tops: tops at 0 and 15 make the first rectangle 15 high, whatever it
// was before. The last keeps its own height. Rectangles are expected from top to bottom, since a
// next top that is higher up gives a negative height.
void SVShape::Stack() {
    for (std::size_t i = 0; i + 1 < mRects.size(); ++i)
        mRects[i].height = mRects[i + 1].y - mRects[i].y;
}

// The first rectangle seeds the bounds; a later empty rectangle still widens them to its position.
void SVShape::UpdateBounds() {
    SVGenericRect<int> bounds;
    for (const SVGenericRect<int>& rect : mRects) {
        // While the box so far is empty, the next rectangle replaces it, so empty rectangles at
        // the front leave no trace.
        if (bounds.width > 0 && bounds.height > 0) {
            const int left = std::min(bounds.x, rect.x);
            const int top = std::min(bounds.y, rect.y);
            const int right = std::max(bounds.Right(), rect.Right());
            const int bottom = std::max(bounds.Bottom(), rect.Bottom());
            bounds = {left, top, right - left, bottom - top};
        } else {
            bounds = rect;
        }
    }
    mBounds = bounds;
}

void SVShape::SetHeight(int h) {
    if (mRects.empty())
        return;
    // With the box at y 10 and h 12 the new bottom is 22: a rectangle from 18 to 30 is cut to
    // height 4, and one starting at 25 gets -3 and is erased below. One starting at 22 stays with
    // height 0.
    const int bottom = mBounds.y + h;
    if (mBounds.height < h) {
        mRects.back().height = bottom - mRects.back().y;
    } else if (mBounds.height > h) {
        for (SVGenericRect<int>& rect : mRects) {
            if (rect.Bottom() > bottom)
                rect.height = bottom - rect.y;
        }
        std::erase_if(mRects, [](const SVGenericRect<int>& rect) { return rect.width < 0 || rect.height < 0; });
    }
    UpdateBounds();
}

void SVShape::Outset(int dx, int dy) {
    const SVGenericRect<int> bounds = mBounds;
    for (SVGenericRect<int>& rect : mRects) {
        const SVGenericRect<int> before = rect;
        // Edges are compared with the old box, so inner edges stay put. A lone rectangle at y 10,
        // height 20, with dy 3 passes both vertical tests and ends at y 7, height 26.
        if (before.Bottom() == bounds.Bottom())
            rect.height += dy;
        if (before.y == bounds.y) {
            rect.y -= dy;
            rect.height += dy;
        }
        if (before.Right() == bounds.Right())
            rect.width += dx;
        if (before.x == bounds.x) {
            rect.x -= dx;
            rect.width += dx;
        }
    }
    UpdateBounds();
}

void SVShape::Offset(const SVGenericPoint<int>& delta) {
    mBounds.x += delta.x;
    mBounds.y += delta.y;
    for (SVGenericRect<int>& rect : mRects) {
        rect.x += delta.x;
        rect.y += delta.y;
    }
}

bool SVShape::ContainsPoint(const SVGenericPoint<int>& point) const {
    return std::any_of(mRects.begin(), mRects.end(), [&point](const SVGenericRect<int>& rect) {
        // Right and bottom edges are exclusive, so a point on the edge between two stacked
        // rectangles belongs to the lower one.
        return rect.x <= point.x && point.x < rect.Right() && rect.y <= point.y && point.y < rect.Bottom();
    });
}

bool SVShape::Intersects(const SVGenericRect<int>& rect) const {
    return std::any_of(mRects.begin(), mRects.end(),
                       [&rect](const SVGenericRect<int>& own) { return own.Intersects(rect); });
}

// The region cuts up overlapping rectangles as they are added, so its count can differ from the
// shape's.
std::unique_ptr<SVRegion> SVShape::NewRegion() const {
    auto region = std::make_unique<SVRegion>();
    for (const SVGenericRect<int>& rect : mRects)
        region->AddRect(rect);
    return region;
}
