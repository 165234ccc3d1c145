#pragma once

#include "core/services/SVAbstractSingleton.h"

#include <string>
#include <vector>

// The font families the platform's font manager lists. The platform installs its
// implementation; the core's own lists none.
class SVPlatformFontList : public SVAbstractSingleton<SVPlatformFontList> {
public:
    // The family names as UTF-8, in the platform's order.
    virtual std::vector<std::string> GetFamilies() const { return {}; }
};
