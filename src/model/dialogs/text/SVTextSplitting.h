#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv::text {

// One piece of a text split by a regular expression.
struct SVTextPiece {
    struct Range {
        int start = 0; // UTF-16 offset
        int length = 0;
        bool operator==(const Range&) const = default;
    };
    std::u16string text;
    bool isMatch = false;
    std::optional<Range> range; // matches only

    bool operator==(const SVTextPiece&) const = default;
};

// The text cut at the matches of the pattern: the text before each match (when not empty), the
// match itself with its range (even when empty), and the rest after the last match (when not
// empty). A text without matches is one piece, an empty text none. A pattern that does not
// compile throws std::invalid_argument.
std::vector<SVTextPiece> SplitByMatches(std::u16string_view pattern, std::u16string_view text);

// Where the n-th word of the text ends, counted in user-perceived characters from the start, by
// Unicode word boundaries; -1 when no word follows that one (the rest is spaces and punctuation,
// or there are fewer words). An n below 1 counts as 1.
int OffsetAfterWords(std::u16string_view text, int n);

} // namespace sv::text
