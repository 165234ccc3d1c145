#pragma once

#include <string>

// The hook through which features report one usage event: the event's name ("Undo",
// "ShowAlts", ...), a label and a value. This program records nothing here; usage analytics
// gather their events through their own messages.
inline void TrackUsageEvent(const std::string& /*event*/, const std::string& /*label*/ = {},
                            const std::string& /*value*/ = {}) {}
