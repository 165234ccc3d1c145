#pragma once

#include <string>
#include <string_view>
#include <utility>

// The display helpers of the productivity windows that need no platform formatter.
namespace sv::sprints {

// True for the empty text and for a text of the digits 0 to 9 only.
bool IsDigitsOnly(std::string_view text);

// A duration in seconds as a unit word and an amount: seconds below a minute, minutes below an
// hour, hours when they fall within 0.01 of a whole, a quarter, a half or three quarters, else
// minutes. With singular allowed an amount of exactly 1 takes the singular word.
std::pair<std::string, float> SplitDuration(bool allowSingular, float seconds);

} // namespace sv::sprints
