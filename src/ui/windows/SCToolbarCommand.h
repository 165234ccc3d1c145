#pragma once

#include "core/services/display/SVDisplayModeControlled.h"

#include <string>

// The toolbar as the display modes know it ("Toolbar"), made for one release call.
class SCToolbarCommand : public SVDisplayModeControlled {
public:
    std::string GetKey() const override { return "Toolbar"; }
};
