#pragma once

#include <string>
#include <string_view>
#include <vector>

// The matches of a regular expression over a UTF-16 text, by ICU's matcher, whose backtracking
// lives on the heap (no limit), so that a long text neither overflows the stack nor is cut short.
namespace sv::text {

struct SVTextMatch {
    // UTF-16 offsets, the end exclusive; a group that took no part in the match is -1 to -1.
    struct Span {
        int start = -1;
        int end = -1;
        bool Matched() const { return start >= 0; }
        int Length() const { return end - start; }
    };
    Span whole;
    std::vector<Span> groups; // group 1 first
};

// Every match of the pattern in the text, in order. A pattern that does not compile throws
// std::invalid_argument with ICU's reason.
std::vector<SVTextMatch> FindMatches(std::u16string_view pattern, std::u16string_view text, bool ignoreCase = false);

} // namespace sv::text
