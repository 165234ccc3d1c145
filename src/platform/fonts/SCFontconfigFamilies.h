#pragma once

#include "core/text/fonts/SVFontManagerImp.h"

// The font families fontconfig lists, named as Qt's font database names them (SCFontManager):
// each family under its first listed name, a subfamily (an extra name of the same language with
// a style of its own) as a family of its own, a family with fonts of several foundries once per
// foundry as "Family [foundry]", and the database's three generic families. Read straight from
// fontconfig, without building Qt's font database: the same names, sorted by family and then by
// foundry instead of in the database's order, which only a font menu shows. The font table sorts
// what it is given, so that it is the same table either way.
class SCFontconfigFamilies : public SVFontManagerImp {
public:
    std::vector<std::string> GetAvailableFontFamilies() const override;
};

namespace sv::platform {
// Installs SCFontconfigFamilies in the font-manager singleton, for a launch that shows no font
// menu.
void InstallFontconfigFamilies();
} // namespace sv::platform
