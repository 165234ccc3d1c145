#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/text/colors/SVColor.h"

// The platform's system colours. The platform layer installs its implementation at start-up;
// without one the colour module uses a fixed light blue for selected text.
class SVSystemColorsImp : public SVAbstractSingleton<SVSystemColorsImp> {
public:
    virtual SVColor GetSelectionColor() const = 0;
};
