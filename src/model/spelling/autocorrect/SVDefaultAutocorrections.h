#pragma once

#include <map>
#include <string>

// The built-in autocorrect pairs, misspelling to correction, in byte order of the misspelling
// ("Youtube" before every lower-case key), read as a constant map. Built once, when first read,
// from the pairs compiled in from the resources: only the autocorrect database reads them, when
// it creates its table, so that a process that never makes one (a conversion, --version) never
// parses them.
class SVDefaultAutocorrectionTable {
public:
    using Map = std::map<std::string, std::string>;

    constexpr SVDefaultAutocorrectionTable() = default;
    SVDefaultAutocorrectionTable(const SVDefaultAutocorrectionTable&) = delete;
    SVDefaultAutocorrectionTable& operator=(const SVDefaultAutocorrectionTable&) = delete;

    // The pairs, parsed on the first call (thread-safe).
    const Map& Pairs() const;

    Map::const_iterator begin() const { return Pairs().begin(); }
    Map::const_iterator end() const { return Pairs().end(); }
    Map::const_reverse_iterator rbegin() const { return Pairs().rbegin(); }
    Map::size_type size() const { return Pairs().size(); }
    bool contains(const std::string& misspelling) const { return Pairs().contains(misspelling); }
    const std::string& at(const std::string& misspelling) const { return Pairs().at(misspelling); }
};

extern const SVDefaultAutocorrectionTable kDefaultAutocorrections;

namespace sv {

// The pairs of text in the form of the data file: one a line, the misspelling, a tab, the
// correction. The first pair of a misspelling wins. A line without a tab, with an empty side or
// with a blank in either side raises std::invalid_argument naming the line.
std::map<std::string, std::string> ParseAutocorrectPairs(const std::string& text);

} // namespace sv
