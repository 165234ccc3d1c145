#pragma once

#include <string>
#include <variant>
#include <vector>

class SVStringID;

// The texts of the reports, from the string sets through the report factory (which tests give a
// table of their own), and the checked filling of format texts: a format from the tables is used
// only when its conversions are exactly those of the arguments, in kind and count; otherwise the
// built-in English text of the same id. Only "%s" (a text), "%d" and "%i" (an integer), with
// flags, width and precision, and "%%" are conversions a report format may hold.
namespace sv::reports {

using FormatArgument = std::variant<std::string, int>;

// Entry n of the main set ("Scrivora") or of "Additional Strings".
std::string Text(int index);
std::string AdditionalText(int index);
std::string TextOf(const SVStringID& id);

// Whether the format's conversions take exactly the arguments' kinds in order.
bool FormatFits(const std::string& format, const std::vector<FormatArgument>& arguments);
// The format filled with the arguments, cut like sv::FormatString (at most 999 bytes, never
// inside a character). The format must fit them; a format that does not gives an empty text.
std::string FillFormat(const std::string& format, const std::vector<FormatArgument>& arguments);
// The text of the id filled with the arguments, or the built-in format filled with them when the
// table's text does not fit the arguments (or is missing).
std::string FormatText(const SVStringID& id, const char* builtIn, const std::vector<FormatArgument>& arguments);

} // namespace sv::reports
