#pragma once

#include "model/boards/commands/SVBoardCommandImp.h"

// Sets the board to the zoom level of its command id (SVBoardZoomTable.h) and shows the level's
// title, checked while it is the board's level.
class SVDisplayBoardZoomCommand : public SVBoardCommandImp {
public:
    SVDisplayBoardZoomCommand(SVDisplayBoard* board, int commandID) : SVBoardCommandImp(board), mCommandID(commandID) {}

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

private:
    int mCommandID;
};

// Selects every item of the Plotwall (the text of an item being edited instead); enabled on a
// Plotwall only. Its answer is whether the items were selected.
class SVSelectAllBeatsCommand : public SVBoardCommandImp {
public:
    using SVBoardCommandImp::SVBoardCommandImp;

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};
