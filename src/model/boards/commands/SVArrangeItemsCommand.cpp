/*
 * Runs the arrangements through one shared Execute, which checks the id, picks the start point and
 * hands it to the subclass's Arrange. The subclasses supply the menu start and the board call, so
 * a new arrangement needs no Execute of its own.
 */
#include "model/boards/commands/SVArrangeItemsCommand.h"

#include "model/plotwall/SVBeatDisplayBoard.h"

bool SVArrangeItemsCommand::Execute()
{
    SVDisplayBoard* board = GetBoard();
    if (!board || (mCommandID != mMenuID && mCommandID != mContextID))
        return true;
    Arrange(*board, mCommandID == mMenuID ? MenuStart(*board) : board->GetLastClickPoint());
    return true;
}

bool SVArrangeItemsCommand::Update(SVCommandUIObject& uiObject)
{
    const bool enabled = HasSelectedOnPlotwall(2);
    uiObject.SetEnabled(enabled);
    return enabled;
}

SVGenericPoint<int> SVCascadeItemsCommand::MenuStart(SVDisplayBoard& board) const
{
    const SVGenericRect<int> area = board.GetActiveVisibleArea();
    // Integer division drops the remainder: an area at x 10 with width 101 has its centre at x 60.
    return {area.x + area.width / 2, area.y + area.height / 2};
}

void SVCascadeItemsCommand::Arrange(SVDisplayBoard& board, const SVGenericPoint<int>& start) const
{
    board.CascadeSelectedItems(start);
}

void SVAlignAsColumnCommand::Arrange(SVDisplayBoard& board, const SVGenericPoint<int>& start) const
{
    board.AlignSelectedItemsAsColumn(start);
}

void SVAlignAsRowCommand::Arrange(SVDisplayBoard& board, const SVGenericPoint<int>& start) const
{
    board.AlignSelectedItemsAsRow(start);
}
