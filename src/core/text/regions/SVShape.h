#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"

#include <memory>
#include <vector>

class SVRegion;

// An ordered list of rectangles with its bounding box: the form in which the text engine's area
// shapes cross into the core. While stacked (from construction), adding a rectangle makes every
// rectangle reach down to the top of the next one.
class SVShape {
public:
    SVShape() = default;
    virtual ~SVShape() = default;

    void Clear();
    void AddRect(const SVGenericRect<int>& rect);
    void AddShape(const SVShape& shape);
    void Stack();
    void UpdateBounds();

    const SVGenericRect<int>& GetBounds() const { return mBounds; }
    std::vector<SVGenericRect<int>> GetRects() const { return mRects; }

    // Makes the shape h high: the last rectangle grows, or every rectangle is cut at the new
    // bottom (rectangles left with a negative size go).
    void SetHeight(int h);
    // Grows the rectangles on the outer edges of the bounds outwards by dx and dy.
    void Outset(int dx, int dy);
    void Offset(const SVGenericPoint<int>& delta);

    bool ContainsPoint(const SVGenericPoint<int>& point) const;
    bool Intersects(const SVGenericRect<int>& rect) const;
    std::unique_ptr<SVRegion> NewRegion() const;

    friend bool operator==(const SVShape& a, const SVShape& b) {
        return a.mRects == b.mRects && a.mBounds == b.mBounds;
    }

private:
    std::vector<SVGenericRect<int>> mRects;
    SVGenericRect<int> mBounds;
    bool mStacked = true;
};
