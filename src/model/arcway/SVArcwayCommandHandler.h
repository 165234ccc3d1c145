#pragma once

#include "model/boards/SVBoardCommandTable.h"

#include <functional>
#include <memory>

class SVArcwayDisplayBoard;
class SVScript;

// The Arcway's context menu and the commands behind it: New Beat (2800), Show (2852), Remove
// (2850), Change Target Script Length... (2900) and Hide (1441), and the colour entries of the
// board. Hiding runs through the road the window layer installs; without one the entry is
// disabled.
class SVArcwayCommandHandler : public SVBoardCommandHandler {
public:
    static constexpr unsigned kNewBeat = 2800;
    static constexpr unsigned kRemove = 2850;
    static constexpr unsigned kShow = 2852;
    static constexpr unsigned kTargetLength = 2900;
    static constexpr unsigned kHide = 1441;
    static constexpr int kNewBeatStep = 1058;
    static constexpr int kPlaceStep = 1057;
    static constexpr char kHideTitle[] = "Hide Outline Editor";

    using HideRoad = std::function<bool(SVScript& script)>;
    // The window layer's show-or-hide command for a script; empty removes it.
    static void SetHideRoad(HideRoad road);
    static bool HasHideRoad();
    // Enters the handler for the Arcway's list kind, and the board command of Send Outline to
    // Script (52001) that menus validate and perform on the Arcway.
    static void Install();

    bool HandleCommand(SVDisplayBoard& board, unsigned int id, const SVGenericPoint<int>& point) override;
    bool HandleCommand(SVDisplayBoard& board, const SVContextMenuItem& item,
                       const std::shared_ptr<SVListItem>& target) override;
    MenuItems GetContextMenuItems(SVDisplayBoard& board, const std::shared_ptr<SVListItem>& target) override;
    void ShowContextMenu(SVDisplayBoard& board, const SVGenericPoint<int>& point,
                         const std::shared_ptr<SVListItem>& target) override;

    // A new beat at the point, in the lane there (the lane above the script band for a point in
    // the band), half a page long; nothing (no step) without a lane.
    static bool NewBeat(SVArcwayDisplayBoard& board, SVGenericPoint<int> point);

private:
    static HideRoad& Road();
};
