#pragma once

#include "core/text/SVFontManagerImp.h"

// The font families of Qt's font database (fontconfig here). Needs a QGuiApplication; lists
// none without one.
class QtFontManager : public SVFontManagerImp {
public:
    std::vector<std::string> GetAvailableFontFamilies() const override;
};

namespace sv::platform {
// Installs QtFontManager in the font-manager singleton.
void InstallFontManager();
} // namespace sv::platform
