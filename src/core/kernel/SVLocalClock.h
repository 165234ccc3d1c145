#pragma once

#include <cstdint>

// The current local wall-clock time as a count of seconds counted as if it were UTC (the local
// calendar fields read back as UTC), and the local offset from UTC in seconds, positive east of
// UTC. Both are 64-bit.
void GetLocalTimeWithGMTOffset(std::int64_t& localTime, std::int64_t& offset);
