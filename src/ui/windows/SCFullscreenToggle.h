#pragma once

#include "core/services/display/SVDisplayModeControlled.h"

// Full screen as the display modes know it ("Fullscreen"): a window the writer takes out of full
// screen by hand releases it, so that leaving focus mode does not toggle full screen again.
class SCFullscreenToggle : public SVDisplayModeControlled {
public:
    static constexpr char kKey[] = "Fullscreen";
    std::string GetKey() const override { return kKey; }
};
