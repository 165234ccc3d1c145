#pragma once

#include "model/boards/commands/SVInsertBeatCommand.h"

#include "core/text/colors/SVColor.h"

// Colours the links of the selection on the Plotwall (one "Connection Color" step). Its entry is
// enabled while a link is selected or touches a selected beat, and checked when its title is the
// name of the links' one colour ("Custom..." for a colour without a name).
class SVConnectorColorCommand : public SVInsertBeatCommand {
public:
    SVConnectorColorCommand(SVDisplayBoard* board, const SVColor& colour) : SVInsertBeatCommand(board), mColor(colour) {}

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

private:
    SVColor mColor;
};
