#pragma once

#include "model/panes/commands/SVScenePaneCommands.h"

// Gives the selected scenes the palette colour of the command id, as one undo step. The ids
// without a palette colour (1437 to 1442, "Custom..." among them) let the writer pick one; a
// cancelled picker changes nothing.
class SVSceneColorCommand : public SVScenePaneCommand {
public:
    static constexpr int kActionID = 1019;
    static constexpr int kFirstPickerID = 1437;

    SVSceneColorCommand(SVScenePane& pane, int commandID) : SVScenePaneCommand(pane), mCommandID(commandID) {}
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

private:
    int mCommandID;
};
