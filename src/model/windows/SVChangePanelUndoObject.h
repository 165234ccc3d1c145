#pragma once

#include "model/script/SVScriptUndo.h"

#include <memory>
#include <string>

class SVSplitView;

// The "Change View" step of a panel change: which panel (1 the first) showed which type and
// pane value (-1 without a pane) before. While it records, the change hands it code 1046 (the
// step is no longer empty), 1047 the split view, 1048 the panel type (short), 1049 the pane
// value and 1050 the panel (ints). Performing it changes nothing unless its script is the front
// script: then the front split view's panel on that side (the first when there is none) takes
// the recorded type and value back, behind a granted "ChangePanelType" token, and the step that
// redoes the change is answered.
class SVChangePanelUndoObject : public SVScriptUndo {
public:
    static constexpr int kActionID = 1046;
    static constexpr int kRecordingCode = 1046;
    static constexpr int kSplitViewCode = 1047;
    static constexpr int kPanelTypeCode = 1048;
    static constexpr int kPanelValueCode = 1049;
    static constexpr int kSideCode = 1050;

    SVChangePanelUndoObject(int actionID, SVScript& script) : SVScriptUndo(actionID, script) {}

    // Makes the script give this step for action 1046, unless it gives one already.
    static void Install(SVScript& script);

    std::unique_ptr<SVUndoObject> Perform() override;
    std::string GetName() const override { return "Change View"; }
    void Notify(int code, void* data) override;
    bool IsEmpty() const override { return mEmpty; }

    SVSplitView* GetSplitView() const { return mSplitView; }
    int GetSide() const { return mSide; }
    short GetPanelType() const { return mPanelType; }
    int GetPanelValue() const { return mPanelValue; }

private:
    SVSplitView* mSplitView = nullptr;
    int mSide = 1;
    short mPanelType = 0;
    int mPanelValue = -1;
    bool mEmpty = true;
};
