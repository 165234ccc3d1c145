#pragma once

#include <map>
#include <string>

// The built-in autocorrect pairs, misspelling to correction, in byte order of the misspelling
// ("Youtube" before every lower-case key). Built once before the program's main code runs from
// the pairs compiled in from the resources; read only by the autocorrect database when it creates
// its table.
extern const std::map<std::string, std::string> kDefaultAutocorrections;

namespace sv {

// The pairs of text in the form of the data file: one a line, the misspelling, a tab, the
// correction. The first pair of a misspelling wins. A line without a tab, with an empty side or
// with a blank in either side raises std::invalid_argument naming the line.
std::map<std::string, std::string> ParseAutocorrectPairs(const std::string& text);

} // namespace sv
