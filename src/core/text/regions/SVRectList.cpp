#include "core/text/regions/SVRectList.h"

#include "core/strings/SVNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum class Edge { MinX, MinY, MaxX, MaxY };

// Cuts a slice of the given thickness off one edge of rect; the rest is the remainder. The
// thickness is taken in single precision and kept between 0 and the rectangle's extent.
void Divide(const SVRectD& rect, SVRectD& slice, SVRectD& remainder, double amount, Edge edge) {
    const bool horizontal = edge == Edge::MinX || edge == Edge::MaxX;
    const double extent = horizontal ? rect.width : rect.height;
    amount = static_cast<double>(static_cast<float>(amount));
    amount = std::clamp(amount, 0.0, std::max(extent, 0.0));
    slice = rect;
    remainder = rect;
    switch (edge) {
    case Edge::MinX:
        slice.width = amount;
        remainder.x += amount;
        remainder.width -= amount;
        break;
    case Edge::MaxX:
        slice.x = rect.MaxX() - amount;
        slice.width = amount;
        remainder.width -= amount;
        break;
    case Edge::MinY:
        slice.height = amount;
        remainder.y += amount;
        remainder.height -= amount;
        break;
    case Edge::MaxY:
        slice.y = rect.MaxY() - amount;
        slice.height = amount;
        remainder.height -= amount;
        break;
    }
}

// The pieces of SubtractRectFromRect, appended to pieces: the list operations gather them for
// many rectangles in one vector.
void AppendPiecesOutside(const SVRectD& a, const SVRectD& b, std::vector<SVRectD>& pieces) {
    if (a.IsEmpty())
        return;
    const SVRectD i = a.Intersection(b);
    if (i.IsEmpty()) {
        pieces.push_back(a);
        return;
    }
    auto keep = [&pieces](const SVRectD& piece) {
        if (!piece.IsEmpty())
            pieces.push_back(piece);
    };
    SVRectD slice;
    SVRectD remainder;
    Divide(a, slice, remainder, a.MaxY() - i.MinY(), Edge::MaxY);
    keep(remainder); // below i
    SVRectD band = slice;
    Divide(band, slice, remainder, i.MaxY() - band.MinY(), Edge::MinY);
    keep(remainder); // above i
    band = slice;
    Divide(band, slice, remainder, band.MaxX() - i.MinX(), Edge::MaxX);
    keep(remainder); // left of i
    band = slice;
    Divide(band, slice, remainder, i.MaxX() - band.MinX(), Edge::MinX);
    keep(remainder); // right of i
}

SVRectList ObjectsFor(const std::vector<SVRectD>& rects) {
    SVRectList list;
    list.reserve(rects.size());
    for (const SVRectD& rect : rects)
        list.push_back(std::make_shared<SVRectObject>(rect));
    return list;
}

} // namespace

// ---- SVRectD

bool SVRectD::ContainsPoint(double px, double py) const {
    return !IsEmpty() && px >= MinX() && px < MaxX() && py >= MinY() && py < MaxY();
}

SVRectD SVRectD::Union(const SVRectD& other) const {
    if (IsNull())
        return other;
    if (other.IsNull())
        return *this;
    const double left = std::min(MinX(), other.MinX());
    const double top = std::min(MinY(), other.MinY());
    return {left, top, std::max(MaxX(), other.MaxX()) - left, std::max(MaxY(), other.MaxY()) - top};
}

// ---- SVRectObject

bool SVRectObject::IsEqual(const SVRectObject* other) const { return mRect == (other ? other->mRect : SVRectD()); }

std::string SVRectObject::GetDescription() const {
    return sv::FormatString("{{%g, %g}, {%g, %g}}", mRect.x, mRect.y, mRect.width, mRect.height);
}

// ---- lists

SVRectListRef CreateRectList() { return std::make_shared<SVRectList>(); }

int GetRectListCount(const SVRectList& list) { return static_cast<int>(list.size()); }

bool IsRectListEmpty(const SVRectList& list) { return list.empty(); }

SVRectD GetRectAtIndex(const SVRectList& list, int index) {
    const auto& element = list.at(static_cast<std::size_t>(index));
    return element ? element->GetRect() : SVRectD();
}

SVRectD GetRectListBounds(const SVRectList& list) {
    if (list.empty())
        return {};
    SVRectD bounds = GetRectAtIndex(list, 0);
    for (int i = 1; i < GetRectListCount(list); ++i)
        bounds = bounds.Union(GetRectAtIndex(list, i));
    return bounds;
}

std::vector<SVRectD> SubtractRectFromRect(const SVRectD& a, const SVRectD& b) {
    std::vector<SVRectD> pieces;
    AppendPiecesOutside(a, b, pieces);
    return pieces;
}

void AddRectToList(SVRectList& list, const SVRectD& rect) {
    if (list.empty()) {
        list.push_back(std::make_shared<SVRectObject>(rect));
        return;
    }
    // The elements of the rectangles the new one cuts are replaced by new elements for their
    // pieces (none for an empty or null element). A rectangle left whole keeps its element when
    // no other list holds that element, since nobody can tell it from a new one; a shared element
    // is replaced too, so that the lists sharing it part as they do for every other element.
    // Everything that can fail comes before the list changes.
    struct Replacement {
        std::size_t index; // in list
        std::size_t first; // the range of its pieces in fresh
        std::size_t last;
    };
    std::vector<Replacement> replacements;
    SVRectList fresh;
    std::vector<SVRectD> pieces;
    for (std::size_t index = 0; index < list.size(); ++index) {
        const std::shared_ptr<SVRectObject>& element = list[index];
        const SVRectD existing = element ? element->GetRect() : SVRectD();
        if (existing.Contains(rect))
            return;
        const bool whole = !existing.IsEmpty() && existing.Intersection(rect).IsEmpty(); // its only piece
        if (whole && element.use_count() == 1)
            continue;
        pieces.clear();
        AppendPiecesOutside(existing, rect, pieces);
        if (pieces.size() == 1 && pieces.front() == existing && element.use_count() == 1)
            continue;
        const std::size_t first = fresh.size();
        for (const SVRectD& piece : pieces)
            fresh.push_back(std::make_shared<SVRectObject>(piece));
        replacements.push_back({index, first, fresh.size()});
    }
    fresh.push_back(std::make_shared<SVRectObject>(rect));
    SVRectList result;
    result.reserve(list.size() + fresh.size());
    auto replacement = replacements.begin();
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (replacement != replacements.end() && replacement->index == index) {
            for (std::size_t i = replacement->first; i < replacement->last; ++i)
                result.push_back(std::move(fresh[i]));
            ++replacement;
        } else {
            result.push_back(std::move(list[index]));
        }
    }
    result.push_back(std::move(fresh.back()));
    list = std::move(result);
}

void SubtractRectFromList(SVRectList& list, const SVRectD& rect) {
    if (list.empty())
        return;
    if ((list.size() == 1 && GetRectAtIndex(list, 0) == rect) ||
        (list.size() > 1 && rect.Contains(GetRectListBounds(list)))) {
        list.clear();
        return;
    }
    std::vector<SVRectD> rects;
    for (int i = 0; i < GetRectListCount(list); ++i)
        AppendPiecesOutside(GetRectAtIndex(list, i), rect, rects);
    list = ObjectsFor(rects);
}

void ClearRectList(SVRectList& list) { list.clear(); }

void OffsetRectList(SVRectList& list, double dx, double dy) {
    for (const auto& element : list) {
        if (!element)
            continue;
        SVRectD rect = element->GetRect();
        rect.x += dx;
        rect.y += dy;
        element->SetRect(rect);
    }
}

void InsetRectList(SVRectList& list, double dx, double dy) {
    for (const auto& element : list) {
        if (!element)
            continue;
        SVRectD rect = element->GetRect();
        rect.x += dx;
        rect.y += dy;
        rect.width -= 2 * dx;
        rect.height -= 2 * dy;
        element->SetRect(rect);
    }
}

void CopyRectList(const SVRectList& source, SVRectList& destination) { destination = source; }

void UnionRectLists(const SVRectList& a, const SVRectList& b, SVRectList& out) {
    SVRectList result = a;
    for (int i = 0; i < GetRectListCount(b); ++i)
        AddRectToList(result, GetRectAtIndex(b, i));
    out = std::move(result);
}

void IntersectRectLists(const SVRectList& a, const SVRectList& b, SVRectList& out) {
    SVRectList result;
    for (int i = 0; i < GetRectListCount(a); ++i) {
        for (int j = 0; j < GetRectListCount(b); ++j) {
            // Pieces without area (rectangles that only touch) add nothing to the area.
            const SVRectD common = GetRectAtIndex(a, i).Intersection(GetRectAtIndex(b, j));
            if (!common.IsEmpty())
                AddRectToList(result, common);
        }
    }
    out = std::move(result);
}

void DiffRectLists(const SVRectList& a, const SVRectList& b, SVRectList& out) {
    // Each rectangle of b is taken away from what the previous ones left, so that area inside one
    // rectangle of b but outside another does not survive.
    std::vector<SVRectD> rects;
    for (int i = 0; i < GetRectListCount(a); ++i)
        rects.push_back(GetRectAtIndex(a, i));
    for (int j = 0; j < GetRectListCount(b); ++j) {
        const SVRectD cut = GetRectAtIndex(b, j);
        std::vector<SVRectD> left;
        for (const SVRectD& rect : rects) {
            AppendPiecesOutside(rect, cut, left);
        }
        rects = std::move(left);
    }
    out = ObjectsFor(rects);
}

bool RectListContainsPoint(const SVRectList& list, double x, double y) {
    return std::any_of(list.begin(), list.end(),
                       [x, y](const auto& element) { return element && element->PointIsInRect(x, y); });
}
