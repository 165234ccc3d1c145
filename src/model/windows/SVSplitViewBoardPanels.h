#pragma once

#include "model/boards/commands/SVBoardAttributeUndo.h"

// The panels of the front script window (the display manager's front split view) for the undo of
// board edits.
class SVSplitViewBoardPanels : public SVBoardPanels {
public:
    int GetActivePanelNumber() override;
    bool ActivatePanel(int number) override;

    // Makes it the boards' panels.
    static void Install();
};
