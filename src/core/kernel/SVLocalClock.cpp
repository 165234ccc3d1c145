/*
 * Takes one clock reading and derives both results from it, so they agree: at two hours east of
 * UTC, offset is 7200.
 */
#include "core/kernel/SVLocalClock.h"

#include <ctime>

void GetLocalTimeWithGMTOffset(std::int64_t& localTime, std::int64_t& offset) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        localTime = now;
        offset = 0;
        return;
    }
    localTime = static_cast<std::int64_t>(timegm(&local));
    offset = localTime - static_cast<std::int64_t>(now);
}
