#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVListItem.h"

// What the Arcway's placement, drag, navigation and drawing read the same way: a beat's goal,
// length and style from its list item, and whether a rectangle holds a point.
namespace sv::arcwayitems {

// The item's page goal; -1 without one.
inline double GoalOf(const SVListItem& item)
{
    const SVAttributeValue<double>* goal = item.FindAttribute(sv::attributes::PageGoal);
    return goal ? goal->GetValue() : -1.0;
}

// The item's goal length in pages; 0 without one.
inline double LengthOf(const SVListItem& item)
{
    const SVAttributeValue<double>* length = item.FindAttribute(sv::attributes::GoalLength);
    return length ? length->GetValue() : 0.0;
}

// The item's paragraph style id; 0 without one.
inline int ItemStyleOf(const SVListItem& item)
{
    const SVAttributeValue<int>* style = item.FindAttribute(sv::attributes::StyleID);
    return style ? style->GetValue() : 0;
}

// Whether the point lies in the rectangle, its right and bottom edges outside.
inline bool Holds(const SVGenericRect<int>& rect, const SVGenericPoint<int>& point)
{
    return point.x >= rect.x && point.x < rect.Right() && point.y >= rect.y && point.y < rect.Bottom();
}

} // namespace sv::arcwayitems
