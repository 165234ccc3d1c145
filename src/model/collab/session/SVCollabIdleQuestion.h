#pragma once

#include <ctime>
#include <string>

namespace sv::collab {

// The still-working question for a question that closes itself the seconds after the moment:
// the seconds and, in parentheses, the local time at which they end in the C library's
// "Thu Dec 14 16:03:00 2023" form, whatever the writer's locale.
std::string FormatIdleQuestion(std::time_t now, int seconds);

} // namespace sv::collab
