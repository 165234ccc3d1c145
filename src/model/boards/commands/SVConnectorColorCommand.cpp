/*
 * Recolours the links of the selected items and keeps the matching menu entry in step. Execute
 * hands the whole selection to the board, and Update asks the board which links that selection
 * reaches and what colour they share.
 */
#include "model/boards/commands/SVConnectorColorCommand.h"

#include "core/text/colors/SVColorMenuMgr.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/plotwall/SVPeerLinkItem.h"

#include <list>

bool SVConnectorColorCommand::Execute()
{
    SVBeatDisplayBoard* board = GetPlotwall();
    if (!board)
        return false;
    board->SetConnectionColor(mColor, board->GetSelectedItemIDs(true));
    return true;
}

bool SVConnectorColorCommand::Update(SVCommandUIObject& uiObject)
{
    SVBeatDisplayBoard* board = GetPlotwall();
    if (!board)
        return false;
    const SVDisplayBoard::IDs& selected = board->GetSelectedItemIDs(true);
    if (selected.empty()) {
        uiObject.SetEnabled(false);
        return false;
    }
    const std::list<SVUUID> group(selected.begin(), selected.end());
    // Stays false when the visitor is never called, that is, when no link belongs to the
    // selection.
    bool touched = false;
    board->VisitPeerLinksOfItems(group, [&touched](SVPeerLinkItem&) {
        touched = true;
        return true;
    }, false);
    uiObject.SetEnabled(touched);
    if (!touched)
        return false;
    const SVColor colour = board->GetConnectionColorForPeerLinksInGroup(group);
    // Without one valid colour for the links the entry stays usable but unchecked.
    if (!colour.IsValid()) {
        uiObject.SetState(0);
        return true;
    }
    std::string name = colour.GetName();
    // A name starting with '#' is a bare colour value, so it counts as unnamed and checks the
    // custom entry.
    if (name.empty() || name.front() == '#')
        name = SVColorMenuMgr::kCustomTitle;
    uiObject.SetState(uiObject.GetTitle() == name ? 1 : 0);
    return true;
}
