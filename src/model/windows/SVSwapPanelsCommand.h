#pragma once

#include "core/services/commands/SVCommand.h"

class SVSplitView;

// Exchanges the two panels of a split view: enabled only while the view is split and the
// command is not disabled. No token and no undo step.
class SVSwapPanelsCommand : public SVCommandImp {
public:
    SVSwapPanelsCommand(SVSplitView& splitView, bool disabled);

    bool Update(SVCommandUIObject& uiObject) override;
    // Swaps the panels and posts "Split View Changed".
    bool Execute() override;

private:
    SVSplitView* mSplitView;
    bool mDisabled;
};
