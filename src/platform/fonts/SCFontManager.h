#pragma once

#include "core/text/fonts/SVFontManagerImp.h"

// The font families of Qt's font database (fontconfig here). Needs a QGuiApplication; lists
// none without one.
class SCFontManager : public SVFontManagerImp {
public:
    std::vector<std::string> GetAvailableFontFamilies() const override;
};

namespace sv::platform {
// Installs SCFontManager in the font-manager singleton.
void InstallFontManager();
} // namespace sv::platform
