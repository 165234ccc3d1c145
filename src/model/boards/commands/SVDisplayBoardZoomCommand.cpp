/*
 * Applies a zoom level to a board, and selects all items of a Plotwall. Both zoom methods read the
 * level from the shared table by command id, so an id outside the table acts as 100 %.
 */
#include "model/boards/commands/SVDisplayBoardZoomCommand.h"

#include "model/boards/commands/SVBoardZoomTable.h"
#include "model/plotwall/SVBeatDisplayBoard.h"

bool SVDisplayBoardZoomCommand::Execute()
{
    if (SVDisplayBoard* board = GetBoard())
        board->SetZoomLevel(sv::boardzoom::GetZoomPercent(mCommandID));
    return true;
}

bool SVDisplayBoardZoomCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetTitle(sv::boardzoom::GetZoomTitle(mCommandID));
    uiObject.SetEnabled(true);
    const SVDisplayBoard* board = GetBoard();
    // The comparison is exact, so a board at 110 % checks no entry.
    uiObject.SetState(board && board->GetZoomLevel() == sv::boardzoom::GetZoomPercent(mCommandID) ? 1 : 0);
    return true;
}

bool SVSelectAllBeatsCommand::Execute()
{
    SVBeatDisplayBoard* board = GetPlotwall();
    return board && board->SelectAll();
}

bool SVSelectAllBeatsCommand::Update(SVCommandUIObject& uiObject)
{
    const bool enabled = GetPlotwall() != nullptr;
    uiObject.SetEnabled(enabled);
    return enabled;
}
