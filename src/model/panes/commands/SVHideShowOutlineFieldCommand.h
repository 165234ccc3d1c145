#pragma once

#include "core/services/commands/SVCommand.h"

class SVOutlinePane;

// Shows or hides one optional line of every outline row (1 title, 2 summary, 3 action), keeping
// the scene that was first in view in view, and stores the switch with the document.
class SVHideShowOutlineFieldCommand : public SVCommandImp {
public:
    SVHideShowOutlineFieldCommand(SVOutlinePane* pane, int field) : mPane(pane), mField(field) {}

    bool IsAvailable() override;
    bool Execute() override;
    // Enabled with the show or the hide wording while available.
    bool Update(SVCommandUIObject& uiObject) override;

private:
    SVOutlinePane* mPane;
    int mField;
};
