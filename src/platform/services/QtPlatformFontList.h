#pragma once

#include "core/services/SVPlatformFontList.h"

// The font families of Qt's font database (fontconfig here). Needs a QGuiApplication; lists
// none without one.
class QtPlatformFontList : public SVPlatformFontList {
public:
    std::vector<std::string> GetFamilies() const override;
};

namespace sv::platform {
// Installs QtPlatformFontList in the font-list singleton.
void InstallPlatformFontList();
} // namespace sv::platform
