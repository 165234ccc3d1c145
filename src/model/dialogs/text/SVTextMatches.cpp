/*
 * Runs ICU regular expressions over UTF-16 text and returns plain offsets, so callers need no ICU
 * types. FindMatches takes its compiled pattern from a cache that belongs to the thread, and
 * builds a new matcher for each call.
 */
#include "model/dialogs/text/SVTextMatches.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace sv::text {

namespace {

// The compiled expression, kept for the thread (the assistant's few patterns are compiled once).
const icu::RegexPattern& Compiled(std::u16string_view pattern, bool ignoreCase) {
    thread_local std::map<std::pair<std::u16string, bool>, std::unique_ptr<icu::RegexPattern>> cache;
    // Case sensitivity is compiled into the pattern, so it is part of the key.
    std::pair<std::u16string, bool> key(pattern, ignoreCase);
    if (const auto found = cache.find(key); found != cache.end())
        return *found->second;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    const icu::UnicodeString source(pattern.data(), static_cast<int32_t>(pattern.size()));
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(source, ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, parseError, status));
    if (U_FAILURE(status) || !compiled)
        throw std::invalid_argument(std::string("The expression does not compile: ") + u_errorName(status));
    // Clearing comes before the insertion, so the returned reference is valid. It holds only until
    // a later call on this thread adds a pattern to a full cache; FindMatches is done with it by
    // then.
    if (cache.size() >= 32)
        cache.clear();
    return *cache.emplace(std::move(key), std::move(compiled)).first->second;
}

} // namespace

std::vector<SVTextMatch> FindMatches(std::u16string_view pattern, std::u16string_view text, bool ignoreCase) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::RegexPattern* compiled = &Compiled(pattern, ignoreCase);
    // An alias of the caller's characters: nothing is copied.
    const icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
    if (U_FAILURE(status) || !matcher)
        throw std::invalid_argument(std::string("The expression cannot match: ") + u_errorName(status));
    matcher->setStackLimit(0, status);
    std::vector<SVTextMatch> matches;
    const int32_t groups = matcher->groupCount();
    while (U_SUCCESS(status) && matcher->find(status)) {
        SVTextMatch match;
        match.whole = {matcher->start(status), matcher->end(status)};
        match.groups.reserve(static_cast<std::size_t>(groups));
        // ICU's group 0 is the whole match, so counting starts at 1 and group 1 lands in
        // groups[0].
        for (int32_t group = 1; group <= groups; ++group)
            match.groups.push_back({matcher->start(group, status), matcher->end(group, status)});
        // An error drops the match being read and ends the search; the matches already collected
        // are still returned.
        if (U_FAILURE(status))
            break;
        matches.push_back(std::move(match));
    }
    return matches;
}

} // namespace sv::text
