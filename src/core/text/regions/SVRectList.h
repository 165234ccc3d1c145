#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// A rectangle in floating point: x, y, width, height. It is empty when its width or height is not
// positive, or when it is the null rectangle (the result of intersecting disjoint rectangles).
// The tests used while adding to region lists are defined here, so that they inline.
struct SVRectD {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static SVRectD Null() {
        const double inf = std::numeric_limits<double>::infinity();
        return {inf, inf, 0, 0};
    }

    bool IsNull() const { return std::isinf(x) || std::isinf(y); }
    bool IsEmpty() const { return IsNull() || !(width > 0) || !(height > 0); }
    double MinX() const { return x; }
    double MinY() const { return y; }
    double MaxX() const { return x + width; }
    double MaxY() const { return y + height; }

    bool Contains(const SVRectD& other) const {
        if (IsNull() || other.IsNull())
            return false;
        return other.MinX() >= MinX() && other.MaxX() <= MaxX() && other.MinY() >= MinY() && other.MaxY() <= MaxY();
    }
    // Minimum edges inclusive, maximum edges exclusive; an empty rectangle contains nothing.
    bool ContainsPoint(double px, double py) const;
    // Null when they do not meet.
    SVRectD Intersection(const SVRectD& other) const {
        if (IsNull() || other.IsNull())
            return Null();
        const double left = std::max(MinX(), other.MinX());
        const double right = std::min(MaxX(), other.MaxX());
        const double top = std::max(MinY(), other.MinY());
        const double bottom = std::min(MaxY(), other.MaxY());
        if (right < left || bottom < top)
            return Null();
        return {left, top, right - left, bottom - top};
    }
    SVRectD Union(const SVRectD& other) const;        // the smallest rectangle enclosing both

    friend bool operator==(const SVRectD&, const SVRectD&) = default;
};

// One element of a rectangle list. Lists copied with CopyRectList share their elements, so moving
// an element in place moves it in every list that holds it.
class SVRectObject {
public:
    explicit SVRectObject(const SVRectD& rect) : mRect(rect) {}

    const SVRectD& GetRect() const { return mRect; }
    void SetRect(const SVRectD& rect) { mRect = rect; }
    bool PointIsInRect(double x, double y) const { return mRect.ContainsPoint(x, y); }
    bool IsEqual(const SVRectObject* other) const; // a null other is the zero rectangle
    std::string GetDescription() const;            // "{{x, y}, {width, height}}"

private:
    SVRectD mRect;
};

// A list of rectangles, the storage of a region. Adding keeps it free of overlaps.
using SVRectList = std::vector<std::shared_ptr<SVRectObject>>;
using SVRectListRef = std::shared_ptr<SVRectList>;

SVRectListRef CreateRectList();
int GetRectListCount(const SVRectList& list);
bool IsRectListEmpty(const SVRectList& list);
SVRectD GetRectAtIndex(const SVRectList& list, int index); // the zero rectangle for a null element
SVRectD GetRectListBounds(const SVRectList& list);          // the zero rectangle when empty

// Adds the area of the rectangle so that no two rectangles overlap: nothing changes when one
// rectangle already contains it; otherwise every rectangle is replaced by its pieces outside the
// new one and the new one is appended.
void AddRectToList(SVRectList& list, const SVRectD& rect);
// Removes the rectangle's area.
void SubtractRectFromList(SVRectList& list, const SVRectD& rect);
void ClearRectList(SVRectList& list);
void OffsetRectList(SVRectList& list, double dx, double dy); // moves the shared elements in place
void InsetRectList(SVRectList& list, double dx, double dy);  // negative values grow
// The destination holds the source's element objects (not duplicates).
void CopyRectList(const SVRectList& source, SVRectList& destination);

// Each fills out with the result; a and b are not changed (the union's result shares a's elements).
void UnionRectLists(const SVRectList& a, const SVRectList& b, SVRectList& out);
void IntersectRectLists(const SVRectList& a, const SVRectList& b, SVRectList& out);
// a minus every rectangle of b.
void DiffRectLists(const SVRectList& a, const SVRectList& b, SVRectList& out);

bool RectListContainsPoint(const SVRectList& list, double x, double y);

// The pieces of a outside b, without overlaps, in the order: below b, above b, left of b, right of b
// (below and above meaning smaller and larger y).
std::vector<SVRectD> SubtractRectFromRect(const SVRectD& a, const SVRectD& b);
