#pragma once

#include "model/boards/commands/SVBoardCommandImp.h"

#include "core/geometry/SVGenericPoint.h"

// The arrangement commands of the Plotwall: each serves a menu id (from a default point) and a
// context-menu id (from the click that opened the menu). Enabled on a Plotwall with two or more
// selected items; an id of neither kind does nothing; Execute answers true.
class SVArrangeItemsCommand : public SVBoardCommandImp {
public:
    SVArrangeItemsCommand(SVDisplayBoard* board, int commandID, int menuID, int contextID)
        : SVBoardCommandImp(board), mCommandID(commandID), mMenuID(menuID), mContextID(contextID)
    {
    }

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

protected:
    // The menu id's start point.
    virtual SVGenericPoint<int> MenuStart(SVDisplayBoard& board) const = 0;
    virtual void Arrange(SVDisplayBoard& board, const SVGenericPoint<int>& start) const = 0;

private:
    int mCommandID;
    int mMenuID;
    int mContextID;
};

// 2858 from the centre of the visible area, 2859 from the click.
class SVCascadeItemsCommand : public SVArrangeItemsCommand {
public:
    SVCascadeItemsCommand(SVDisplayBoard* board, int commandID) : SVArrangeItemsCommand(board, commandID, 2858, 2859) {}

protected:
    SVGenericPoint<int> MenuStart(SVDisplayBoard& board) const override;
    void Arrange(SVDisplayBoard& board, const SVGenericPoint<int>& start) const override;
};

// 2860 from no point (the first item stays), 2861 from the click.
class SVAlignAsColumnCommand : public SVArrangeItemsCommand {
public:
    SVAlignAsColumnCommand(SVDisplayBoard* board, int commandID) : SVArrangeItemsCommand(board, commandID, 2860, 2861) {}

protected:
    SVGenericPoint<int> MenuStart(SVDisplayBoard&) const override { return {-1, -1}; }
    void Arrange(SVDisplayBoard& board, const SVGenericPoint<int>& start) const override;
};

// 2862 from no point, 2863 from the click.
class SVAlignAsRowCommand : public SVArrangeItemsCommand {
public:
    SVAlignAsRowCommand(SVDisplayBoard* board, int commandID) : SVArrangeItemsCommand(board, commandID, 2862, 2863) {}

protected:
    SVGenericPoint<int> MenuStart(SVDisplayBoard&) const override { return {-1, -1}; }
    void Arrange(SVDisplayBoard& board, const SVGenericPoint<int>& start) const override;
};
