/*
 * Parses the pair text compiled into the program into a sorted map, once, on first use. A
 * malformed line throws instead of being skipped, and the exception reaches whoever first reads
 * the table.
 */
#include "model/spelling/autocorrect/SVDefaultAutocorrections.h"

#include <stdexcept>
#include <string_view>

namespace {

// The included file supplies the initializer, so it has to expand to a string literal.
constexpr std::string_view kPairs =
#include "AutocorrectPairs.inc"
    ;

// The set includes the carriage return and the tab, so a CRLF line ending or a second tab makes
// the line invalid.
bool HasBlank(std::string_view text) { return text.find_first_of(" \t\r\v\f") != std::string_view::npos; }

} // namespace

std::map<std::string, std::string> sv::ParseAutocorrectPairs(const std::string& text) {
    std::map<std::string, std::string> pairs;
    std::string_view rest(text);
    int lineNumber = 0;
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // A final newline leaves nothing to read, but an empty line between pairs has no tab and
        // throws.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t tab = line.find('\t');
        const std::string_view misspelling = line.substr(0, tab);
        const std::string_view correction = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        if (tab == std::string_view::npos || misspelling.empty() || correction.empty() || HasBlank(misspelling) ||
            HasBlank(correction))
            throw std::invalid_argument("Autocorrect pair line " + std::to_string(lineNumber) +
                                        " is not a misspelling, a tab and a correction");
        pairs.emplace(std::string(misspelling), std::string(correction));
    }
    return pairs;
}

const SVDefaultAutocorrectionTable::Map& SVDefaultAutocorrectionTable::Pairs() const {
    static const Map pairs = sv::ParseAutocorrectPairs(std::string(kPairs));
    return pairs;
}

// constinit guarantees initialization at compile time, so other static initializers can use the
// object.
constinit const SVDefaultAutocorrectionTable kDefaultAutocorrections{};
