#pragma once

#include "core/services/commands/SVCommand.h"

class SVSplitView;

// Splits the split view stacked (1) or side by side (2), or unsplits it (0). The undo history
// stays as it is: a "Change View" step finds the window's split view when it is performed. Made
// by the split view's factory for one validation or one execution; the disabled flag only
// affects the validation.
class SVSplitViewCommand : public SVCommandImp {
public:
    SVSplitViewCommand(SVSplitView& splitView, short splitMode, bool disabled);

    // On while the split view shows the mode.
    bool Update(SVCommandUIObject& uiObject) override;
    // Sets the mode and posts "Split View Changed"; nothing when the mode is shown already.
    bool Execute() override;

private:
    SVSplitView* mSplitView;
    short mSplitMode;
    bool mDisabled;
};
