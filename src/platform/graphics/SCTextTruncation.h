#pragma once

#include <functional>
#include <string>

class SVFontSpec;

namespace sv::platform {

// A measured text width in whole units: rounded to the nearest for the script font "Courier
// Scrivora" (whose advances add up exactly), rounded up for every other font.
int RoundTextWidth(double width, const SVFontSpec& spec);

// The text cut to fit the width with a trailing "…": empty for a width below 2 or an empty text;
// unchanged when it has one character or fits; otherwise the longest prefix that fits with the
// ellipsis, never less than the first character. Cuts fall between whole characters (code
// points). The measure answers the width of a UTF-8 text.
std::string TruncateToWidth(const std::string& text, double width,
                            const std::function<double(const std::string&)>& measure);

} // namespace sv::platform
