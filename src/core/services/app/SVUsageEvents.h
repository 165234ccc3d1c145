#pragma once

#include <string>

// The hook through which features report one usage event: the event's name ("Undo",
// "ShowAlts", ...), a label and a value. It records nothing: reporting an event has no effect.
inline void TrackUsageEvent(const std::string& /*event*/, const std::string& /*label*/ = {},
                            const std::string& /*value*/ = {}) {}
