#pragma once

#include "core/services/display/SVDisplayModeControlled.h"

#include <string>

// The ruler as the display modes know it ("Ruler"). When the writer shows or hides the ruler
// against the stored choice, the ruler is released from every display mode, so that leaving a
// mode does not undo the writer's choice.
class SCRulerToggle : public SVDisplayModeControlled {
public:
    std::string GetKey() const override { return "Ruler"; }
    // Releases the ruler from the modes when the shown state differs from the stored one.
    void RulerChanged(bool shown, bool stored);
};
