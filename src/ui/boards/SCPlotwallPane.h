#pragma once

#include "model/plotwall/SVPlotwallPane.h"

class SCPlotwallModel;

// The Plotwall pane of a panel: display mode 0; activating it gives the panel's board view the
// keyboard focus, and it has the focus while the focus widget of its window is in the panel.
class SCPlotwallPane : public SVPlotwallPane {
public:
    explicit SCPlotwallPane(SCPlotwallModel& model) : mModel(&model) {}

    int GetDisplayMode() const override { return 0; }
    void Activate() override;
    bool HasFocus() const override;

private:
    SCPlotwallModel* mModel;
};
