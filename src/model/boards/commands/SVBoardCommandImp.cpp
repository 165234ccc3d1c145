/*
 * Tells by a dynamic_cast whether the board is a Plotwall; a null board casts to null and so
 * counts as none.
 */
#include "model/boards/commands/SVBoardCommandImp.h"

#include "model/plotwall/SVBeatDisplayBoard.h"

SVBeatDisplayBoard* SVBoardCommandImp::GetPlotwall() const { return dynamic_cast<SVBeatDisplayBoard*>(mBoard); }

bool SVBoardCommandImp::HasSelectedOnPlotwall(std::size_t count) const
{
    SVBeatDisplayBoard* board = GetPlotwall();
    return board && board->GetSelectedItemIDs(true).size() >= count;
}
