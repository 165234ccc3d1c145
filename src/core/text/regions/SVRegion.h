#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/text/regions/SVRectList.h"

// An area made of rectangles that do not overlap. Copies share the list of rectangles: AddRect,
// SubtractRect and Offset change it in place and are seen through every copy, while SetRect,
// Union, Subtract, Intersect and IntersectRect give the region a new list. The list a union gives
// starts with the region's own rectangle objects, which are replaced as soon as the other region
// adds any area; a union that adds nothing (an empty region, or rectangles inside the region's
// own) leaves the new list holding the old objects, so an Offset afterwards also moves the
// rectangles of every region that shared the old list, while adding to either list stays unseen
// by the other. Regions that share a list or its rectangles must be used from one thread.
class SVRegion {
public:
    SVRegion();
    explicit SVRegion(const SVGenericRect<int>& rect);
    explicit SVRegion(SVRectListRef rects); // shares the list
    SVRegion(const SVRegion& other) = default;
    SVRegion& operator=(const SVRegion& other) = default;
    virtual ~SVRegion();

    int GetRectCount() const;
    SVGenericRect<int> GetRectAt(int index) const; // rounded like GetBounds
    const SVRectListRef& GetRectList() const { return mRects; }

    void AddRect(const SVGenericRect<int>& rect);
    void SubtractRect(const SVGenericRect<int>& rect);
    void Union(const SVRegion& other);
    void Subtract(const SVRegion& other);
    void Intersect(const SVRegion& other);
    void IntersectRect(const SVGenericRect<int>& rect);
    void SetRect(const SVGenericRect<int>& rect);
    void Offset(int dx, int dy);

    // The bounding box, each value rounded to the nearest integer (halves away from zero); the
    // zero rectangle when the region is empty.
    SVGenericRect<int> GetBounds() const;
    bool ContainsPoint(const SVGenericPoint<int>& point) const;

private:
    SVRectListRef mRects;
};
