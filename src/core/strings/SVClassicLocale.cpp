#include "core/strings/SVClassicLocale.h"

#include <stdexcept>

namespace sv {

locale_t ClassicLocale() {
    static const locale_t classic = [] {
        locale_t made = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (made == static_cast<locale_t>(nullptr))
            throw std::runtime_error("The C locale cannot be made");
        return made;
    }();
    return classic;
}

SVClassicLocaleScope::SVClassicLocaleScope() : mPrevious(uselocale(ClassicLocale())) {}

SVClassicLocaleScope::~SVClassicLocaleScope() { uselocale(mPrevious); }

} // namespace sv
