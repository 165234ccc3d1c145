/*
 * Scans a UTF-8 text with one ICU pattern and returns each address with its UTF-16 position and a
 * normalised form to open. Find drives the matcher and passes each match to AddressToOpen; the
 * compiled patterns are built at first use and shared by later calls.
 */
#include "model/fields/SVLinkDetector.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>
#include <regex>
#include <stdexcept>

namespace {

const icu::RegexPattern& AddressPattern()
{
    // If compiling throws, the static stays uninitialised and the next call tries again.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8(R"(((https?:\/\/|mailto:|www\.)\S+))"), UREGEX_CASE_INSENSITIVE, parseError,
            status));
        if (U_FAILURE(status) || !compiled)
            throw std::logic_error("the address pattern does not compile");
        return compiled;
    }();
    return *pattern;
}

struct SchemePatterns {
    std::regex www{R"(www\.\S+)", std::regex::icase};
    std::regex http{"http:", std::regex::icase};
    std::regex https{"https:", std::regex::icase};
    std::regex mailto{"mailto:", std::regex::icase};
};

const SchemePatterns& Schemes()
{
    static const SchemePatterns patterns;
    return patterns;
}

std::string AddressToOpen(const std::string& matched)
{
    const SchemePatterns& schemes = Schemes();
    if (std::regex_match(matched, schemes.www))
        return "http://" + matched;
    std::string url = std::regex_replace(matched, schemes.http, "http:");
    url = std::regex_replace(url, schemes.https, "https:");
    return std::regex_replace(url, schemes.mailto, "mailto:");
}

} // namespace

std::vector<SVLinkDetector::Link> SVLinkDetector::Find(const std::string& text)
{
    std::vector<Link> links;
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(AddressPattern().matcher(unicode, status));
    if (U_FAILURE(status) || !matcher)
        return links;
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int start = matcher->start(status);
        const int end = matcher->end(status);
        if (U_FAILURE(status))
            break;
        std::string matched;
        matcher->group(status).toUTF8String(matched);
        if (U_FAILURE(status))
            break;
        links.push_back(Link{start, end, AddressToOpen(matched)});
    }
    return links;
}
