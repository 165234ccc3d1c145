#pragma once

#include "model/boards/SVBoardCommandTable.h"

#include "core/kernel/SVUUID.h"

#include <list>

class SVBeatDisplayBoard;

// The Plotwall's own commands (installed for its list kind): at a board point (new beat, cut,
// copy, paste at the context click, snapping, arranging, linking, removing outline goals, a new
// beat from an image) each followed by laying out again the links that touch the selection; the
// context-menu entries (item and link colours, what the beats show, a new beat linked to the
// selection, the caps of a clicked link, Send to Script) with every other entry passed on to the
// point form at the last mouse point; and the context menu itself (SVPlotwallContextMenu).
class SVPlotwallCommandHandler : public SVBoardCommandHandler {
public:
    bool HandleCommand(SVDisplayBoard& board, unsigned int id, const SVGenericPoint<int>& point) override;
    bool HandleCommand(SVDisplayBoard& board, const SVContextMenuItem& item,
                       const std::shared_ptr<SVListItem>& target) override;
    MenuItems GetContextMenuItems(SVDisplayBoard& board, const std::shared_ptr<SVListItem>& target) override;
    // Builds the menu, lets the platform menu of the context-menu factory show it and performs
    // the chosen entry (nothing when the menu was dismissed).
    void ShowContextMenu(SVDisplayBoard& board, const SVGenericPoint<int>& point,
                         const std::shared_ptr<SVListItem>& target) override;

    // Clears the outline goal of the selected beats that have one (one "Set Outline Goal" step).
    static void RemoveOutlineGoals(SVBeatDisplayBoard& board);
    // The selected items, or every item with none selected, show both parts (50120), the title
    // (50121) or the body (50122); one step, each through its "SetListItemDisplay" token.
    static void SetDisplayMode(SVBeatDisplayBoard& board, int commandID);
    // A new beat from an image file the writer chooses, dropped at the point ("Drop Image").
    static void NewBeatFromImage(SVBeatDisplayBoard& board, const SVGenericPoint<int>& point);

private:
    static void RefreshLinksOfSelection(SVBeatDisplayBoard& board);
    static void CustomConnectionColor(SVBeatDisplayBoard& board, const std::shared_ptr<SVListItem>& target);
    static void NewLinkedBeat(SVBeatDisplayBoard& board, int commandID);
};
