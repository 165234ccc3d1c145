#pragma once

#include <chrono>
#include <optional>
#include <string>

// The compact UTC time stamp of document settings that record when something happened:
// "%Y%m%dT%H%M%S", for example 20261214T150552.

// The UTC calendar time of the point, to the whole second below it.
std::string FormatUTCTimestamp(std::chrono::system_clock::time_point time);

// The UTC moment the text names. A text that is not exactly a four-digit year, two-digit month
// and day, "T" and two-digit hour, minute and second naming a real moment gives no value, so
// that callers keep what they had instead of taking a damaged stamp for "now".
std::optional<std::chrono::system_clock::time_point> ParseUTCTimestamp(const std::string& text);
