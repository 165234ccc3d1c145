/*
 * Turns one UTC reading into local seconds and the offset from UTC. The virtual GetUTCSeconds is
 * the only source of time here, so a replaced clock also moves both GetLocalNow forms. GetCurrent
 * and Install share one atomic pointer that owns nothing.
 */
#include "model/productivity/SVProductivityClock.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<const SVProductivityClock*> gInstalledClock{nullptr};

} // namespace

std::int64_t SVProductivityClock::GetUTCSeconds() const { return static_cast<std::int64_t>(std::time(nullptr)); }

void SVProductivityClock::ToLocal(std::int64_t utc, std::int64_t& local, std::int64_t& offset) {
    const std::time_t moment = static_cast<std::time_t>(utc);
    std::tm fields{};
    if (localtime_r(&moment, &fields) == nullptr) {
        local = utc;
        offset = 0;
        return;
    }
    // tm_gmtoff is the offset in force at that moment, daylight saving included: utc 1700000000
    // with 3600 gives local 1700003600.
    offset = static_cast<std::int64_t>(fields.tm_gmtoff);
    local = utc + offset;
}

void SVProductivityClock::GetLocalNow(std::int64_t& local, std::int64_t& offset) const {
    ToLocal(GetUTCSeconds(), local, offset);
}

std::int64_t SVProductivityClock::GetLocalNow() const {
    std::int64_t local = 0;
    std::int64_t offset = 0;
    GetLocalNow(local, offset);
    return local;
}

const SVProductivityClock& SVProductivityClock::GetCurrent() {
    static const SVProductivityClock systemClock;
    const SVProductivityClock* installed = gInstalledClock.load(std::memory_order_acquire);
    return installed ? *installed : systemClock;
}

// Release pairs with the acquire in GetCurrent, so a thread that sees the pointer also sees the
// finished clock.
void SVProductivityClock::Install(const SVProductivityClock* clock) { gInstalledClock.store(clock, std::memory_order_release); }
