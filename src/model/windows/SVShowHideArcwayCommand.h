#pragma once

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayModeControlled.h"

#include <string>

// Shows or hides the Arcway strip above the script (the "outline editor" of the menus, id 1441;
// not the outline panel). Whether it is shown is the application preference; the windows follow
// the notice the command posts.
class SVShowHideArcwayCommand : public SVCommandImp, public SVDisplayModeControlled {
public:
    static constexpr int kCommandID = 1441;
    static constexpr char kHidingOrShowingOutlineView[] = "Hiding or Showing Outline View";

    // Enabled while a script window is in front; the title says what choosing it does, and a
    // toolbar item is on while the strip is shown.
    bool Update(SVCommandUIObject& uiObject) override;
    // Turns the preference over and posts the notice; false without a front script.
    bool Execute() override;
    std::string GetKey() const override { return "Outline Editor"; }
};
