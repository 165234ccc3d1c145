#pragma once

#include "model/boards/commands/SVPlotwallFindReplace.h"
#include "model/find/SVFindReplaceDialog.h"

class SCFindController;

// The Find tab's model over the find window's controller: the element rows, the buttons, the
// histories, the fields and boxes and the result line are the controller's. With a Plotwall pane
// in front it searches the beats of the front script's Plotwall with a walker of its own.
class SCFindReplacePage : public SVFindReplaceDialog {
public:
    explicit SCFindReplacePage(SCFindController& controller) : mController(controller) {}

    void UpdateElements() override;
    void EnableButtons(bool enable) override;
    void ReadElements() override;
    void UpdateFindHistory() override;
    void UpdateReplaceHistory() override;
    std::string GetFindString() const override;
    std::string GetReplaceString() const override;
    bool GetMatchCase() const override;
    bool GetWholeWords() const override;
    bool GetFindBackwards() const override;
    SVDocFindReplace* GetFindReplace() override;
    SVFindReplace* GetPlotwallFindReplace() override { return &mPlotwall; }
    void SetResultsLabel(const std::string& text) override;

private:
    SCFindController& mController;
    SVPlotwallFindReplace mPlotwall;
};
