#pragma once

#include "core/services/commands/SVCommand.h"

#include <string>

class SVIndexCardPane;
class SVScene;
class SVScript;

// Send to Script: the lines of each selected card's summary become Action paragraphs at the end
// of its scene, the later scenes first so that no insertion moves an earlier one; one undo step.
class SVSendSummaryToSceneCommand : public SVCommandImp {
public:
    static constexpr int kActionID = 17;

    explicit SVSendSummaryToSceneCommand(SVIndexCardPane* pane) : mPane(pane) {}
    bool Execute() override;
    // Enabled while summaries are shown and a selected scene has one.
    bool Update(SVCommandUIObject& uiObject) override;

private:
    static void SendSummary(SVScript& script, const SVScene& scene);

    SVIndexCardPane* mPane;
};
