#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/objects/SVStreamObject.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

class SVItem;

// One lane of the Arcway: the band of the board that shows the beats of one outline element (by
// its paragraph style), or the script lane under them that shows the scenes. The rectangle and the
// occupancy are the board's working state and are never stored.
class SVArcwayLaneInfo : public SVStreamObject {
public:
    // What one item occupies in the lane: its goal range in 1-based pages and the item.
    struct Occupant {
        SVGenericRange<double> range;
        std::weak_ptr<SVItem> item;
    };
    // Ordered by the start page, then by the item's id, so that two beats starting on one page each
    // keep their own entry and range.
    using OccupiedRanges = std::map<std::pair<double, SVUUID>, Occupant>;

    SVArcwayLaneInfo();
    SVArcwayLaneInfo(const SVUUID& id, int styleID, int level, std::string name, std::string title, bool isScriptLane);
    // A new lane with a random id, titled by its element's name.
    SVArcwayLaneInfo(int styleID, int level, const std::string& name);

    // The id, style, level, name and title; the rectangle, the script-lane flag and the occupancy
    // take no part.
    bool operator==(const SVArcwayLaneInfo& other) const;

    // The id as its text, style and level as 32-bit ints, name, title and the script-lane flag as
    // one byte; a record that ends before that byte reads as an outline lane.
    void Write(SVOStream& stream) const override;
    void Read(SVIStream& stream) override;

    SVUUID id;
    int styleID = -1;
    std::string name;
    std::string title;
    SVGenericRect<int> rect;
    bool isScriptLane = false;
    int level = -1;
    OccupiedRanges occupiedRanges;
};
