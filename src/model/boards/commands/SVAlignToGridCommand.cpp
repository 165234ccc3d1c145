/*
 * Passes two grid commands on to the board and derives their menu state from it; without a board,
 * Execute does nothing and still answers true.
 */
#include "model/boards/commands/SVAlignToGridCommand.h"

#include "model/plotwall/SVBeatDisplayBoard.h"

bool SVAlignToGridCommand::Execute()
{
    if (SVDisplayBoard* board = GetBoard())
        board->AlignSelectedItemsToGrid();
    return true;
}

bool SVAlignToGridCommand::Update(SVCommandUIObject& uiObject)
{
    const bool enabled = HasSelectedOnPlotwall(1);
    uiObject.SetEnabled(enabled);
    return enabled;
}

bool SVSnapToGridCommand::Execute()
{
    if (SVDisplayBoard* board = GetBoard())
        board->ToggleSnapToGrid();
    return true;
}

bool SVSnapToGridCommand::Update(SVCommandUIObject& uiObject)
{
    // The state is taken from a board of any kind, while enabling needs a Plotwall, so another
    // board can show the setting on a disabled entry.
    if (const SVDisplayBoard* board = GetBoard())
        uiObject.SetState(board->IsSnapToGrid() ? 1 : 0);
    const bool enabled = GetPlotwall() != nullptr;
    uiObject.SetEnabled(enabled);
    return enabled;
}
