#pragma once

#include "model/boards/commands/SVBoardCommandImp.h"

// Snaps the selected items of the Plotwall to the grid (one step); enabled on a Plotwall with a
// selected item. The board makes it for aligning the selected items (2856) and for align to grid
// (2857): one command under two ids.
class SVAlignToGridCommand : public SVBoardCommandImp {
public:
    using SVBoardCommandImp::SVBoardCommandImp;

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};
using SVAlignSelectedItemsToGridCommand = SVAlignToGridCommand;

// Switches the board's snapping to its grid on or off (the preference is written, also when a
// session refuses the change); shows the current setting, enabled on a Plotwall.
class SVSnapToGridCommand : public SVBoardCommandImp {
public:
    using SVBoardCommandImp::SVBoardCommandImp;

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};
