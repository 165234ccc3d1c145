/*
 * Keeps an area as a shared list of floating-point rectangles and offers it to callers in
 * integers. Rectangles coming in are widened to double, the list functions do the geometry, and
 * rectangles going out are rounded back. Edits by a rectangle work on the current list, while
 * combining with another region fills a fresh list that then replaces the old one.
 */
#include "core/text/regions/SVRegion.h"

#include <cmath>

namespace {

SVRectD ToRectD(const SVGenericRect<int>& rect) { return {double(rect.x), double(rect.y), double(rect.width), double(rect.height)}; }

int Round(double value) { return static_cast<int>(std::lround(static_cast<float>(value))); }

SVGenericRect<int> ToRect(const SVRectD& rect) {
    return {Round(rect.x), Round(rect.y), Round(rect.width), Round(rect.height)};
}

} // namespace

SVRegion::SVRegion() : mRects(CreateRectList()) {}

SVRegion::SVRegion(const SVGenericRect<int>& rect) : mRects(CreateRectList()) { AddRectToList(*mRects, ToRectD(rect)); }

// A null list is replaced by an empty one because the methods dereference mRects without a test.
SVRegion::SVRegion(SVRectListRef rects) : mRects(rects ? std::move(rects) : CreateRectList()) {}

SVRegion::~SVRegion() = default;

int SVRegion::GetRectCount() const { return GetRectListCount(*mRects); }

SVGenericRect<int> SVRegion::GetRectAt(int index) const { return ToRect(GetRectAtIndex(*mRects, index)); }

void SVRegion::AddRect(const SVGenericRect<int>& rect) { AddRectToList(*mRects, ToRectD(rect)); }

void SVRegion::SubtractRect(const SVGenericRect<int>& rect) { SubtractRectFromList(*mRects, ToRectD(rect)); }

void SVRegion::Union(const SVRegion& other) {
    // The inputs are read while a separate list is filled, so a region can be united with itself
    // and holders of the old list keep their area.
    SVRectListRef result = CreateRectList();
    UnionRectLists(*mRects, *other.mRects, *result);
    mRects = std::move(result);
}

void SVRegion::Subtract(const SVRegion& other) {
    SVRectListRef result = CreateRectList();
    DiffRectLists(*mRects, *other.mRects, *result);
    mRects = std::move(result);
}

void SVRegion::Intersect(const SVRegion& other) {
    SVRectListRef result = CreateRectList();
    IntersectRectLists(*mRects, *other.mRects, *result);
    mRects = std::move(result);
}

void SVRegion::IntersectRect(const SVGenericRect<int>& rect) { Intersect(SVRegion(rect)); }

void SVRegion::SetRect(const SVGenericRect<int>& rect) {
    mRects = CreateRectList();
    AddRectToList(*mRects, ToRectD(rect));
}

void SVRegion::Offset(int dx, int dy) { OffsetRectList(*mRects, dx, dy); }

SVGenericRect<int> SVRegion::GetBounds() const { return ToRect(GetRectListBounds(*mRects)); }

bool SVRegion::ContainsPoint(const SVGenericPoint<int>& point) const {
    return RectListContainsPoint(*mRects, point.x, point.y);
}
