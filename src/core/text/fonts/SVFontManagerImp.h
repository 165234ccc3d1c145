#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>
#include <vector>

struct SVFontTableItem;

// The platform's font manager as far as the core needs it: the installed font families. The
// platform layer installs its implementation at start-up; until then there is none and the
// core sees no families.
class SVFontManagerImp : public SVAbstractSingleton<SVFontManagerImp> {
public:
    ~SVFontManagerImp() override = default;

    // The family names in the platform's own order, as UTF-8.
    virtual std::vector<std::string> GetAvailableFontFamilies() const = 0;
};

// Appends one item per family of the platform's font manager, in its order: the name, the name
// without spaces and 0. Nothing is appended without a font manager or when it fails.
void GetPlatformFontFamilies(std::vector<SVFontTableItem>& items);
