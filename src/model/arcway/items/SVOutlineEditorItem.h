#pragma once

#include "core/kernel/SVUUID.h"
#include "model/boards/SVItem.h"

#include <memory>

// The base of the Arcway's cards: a board item that carries the id of the lane it sits in
// ("LaneID", nil at first) and, for cards that are drawn with a bevel, its two border strips.
class SVOutlineEditorItem : public SVItem {
public:
    explicit SVOutlineEditorItem(SVItemType type);

    SVUUID GetLaneID() const;
    void SetLaneID(const SVUUID& id);
    // The part of the card that holds its face: the rectangle itself here.
    virtual SVGenericRect<int> GetContentRect(const SVGenericRect<int>& rect) const { return rect; }
    // A light strip down the left edge and a dark one down the right edge of the content, one
    // border width wide; nothing without a list item or when five border widths do not fit.
    void DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect) override;

protected:
    // The same list item's card on the script's Plotwall, whose size the Arcway's card takes;
    // null without one.
    std::shared_ptr<SVItem> FindPlotwallTwin() const;
};
