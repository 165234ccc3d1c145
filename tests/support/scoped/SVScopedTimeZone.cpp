/*
 * Changes TZ and later restores or removes it, calling tzset each time so the C library notices.
 */
#include "support/scoped/SVScopedTimeZone.h"

#include <cstdlib>
#include <ctime>

SVScopedTimeZone::SVScopedTimeZone(const char* zone) {
    if (const char* previous = std::getenv("TZ"))
        mPrevious = previous;
    setenv("TZ", zone, 1);
    tzset();
}

SVScopedTimeZone::~SVScopedTimeZone() {
    if (mPrevious)
        setenv("TZ", mPrevious->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
