#pragma once

#include "core/services/commands/SVCommand.h"

class SVSplitView;

// Puts a panel type showing a display mode into the split view's active panel: script text in
// page (0), speed (1) or normal (2) view, the outline, index cards (0 summaries, 1 script text)
// or the Plotwall. Made by the split view's factory for one validation or one execution; the
// disabled flag only affects the validation.
class SVChangePanelTypeCommand : public SVCommandImp {
public:
    SVChangePanelTypeCommand(SVSplitView& splitView, short panelType, int displayMode, bool disabled);

    // On while the active panel shows the type and mode; false (nothing set but the enabled
    // flag) without an active panel.
    bool Update(SVCommandUIObject& uiObject) override;
    // ChangePanelType; false without an active panel.
    bool Execute() override;

private:
    SVSplitView* mSplitView;
    short mPanelType;
    int mDisplayMode;
    bool mDisabled;
};

// Changes the active panel of the split view to the type and mode, asking the script text's
// "ChangePanelType" token first. Records a "Change View" undo step unless only the script's view
// mode changes or the window's document is the running collaboration session's; keeps the
// session's record of the text pane that shows its script and posts "Split View Changed".
// False when nothing is to change (no active panel, the same type and mode, no script); true
// otherwise, also when the token was refused and nothing changed.
bool ChangePanelType(SVSplitView& splitView, short panelType, int displayMode);
