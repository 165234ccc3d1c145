#pragma once

#include "model/textcommands/SVGalleyCommand.h"

class SVTextDisplay;

// Shows the text of a display at one scale (thousandths: 1000 is 100 %), the zoom items' command.
// Its item is on while the text is shown at that scale. The display outlives the command.
class SVScalingMenuCommand : public SVGalleyCommand {
public:
    SVScalingMenuCommand(SVTextDisplay& display, int scale);

    // Sets the scale, centres the page area for it, redraws the text and posts "Appearance
    // Changed" from the display and "Check to see if max scroll changed" from the text. False,
    // changing nothing, when the display shows no Galley text or the scale is not positive.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

    int GetScale() const { return mScale; }

private:
    SVTextDisplay& mDisplay;
    int mScale;
};
