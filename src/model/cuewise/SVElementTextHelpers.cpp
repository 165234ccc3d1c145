/*
 * Cuts headings, cues and transitions with plain byte searches, with no knowledge of the list
 * entries. ICU is used only to find where words start or end, so the returned positions always
 * fall between whole code points of well-formed text. The functions share no state and return new
 * strings.
 */
#include "model/cuewise/SVElementTextHelpers.h"

#include "core/strings/SVTextUtilities.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace sv {

namespace {


std::string TrimmedLeft(std::string text) {
    sv::TrimLeft(text, sv::kTrimSet);
    return text;
}

} // namespace

int FindFirstAlphanumeric(const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    while (index < length) {
        const int32_t start = index;
        UChar32 codePoint = 0;
        // U8_NEXT moves index past the code point, hence the saved start. Ill-formed bytes give a
        // negative value and are passed over.
        U8_NEXT(bytes, index, length, codePoint);
        if (codePoint >= 0 && u_isalnum(codePoint))
            return start;
    }
    return -1;
}

int EndOfLastWord(const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t index = static_cast<int32_t>(text.size());
    while (index > 0) {
        const int32_t end = index;
        UChar32 codePoint = 0;
        U8_PREV(bytes, 0, index, codePoint);
        // Since end was saved before U8_PREV stepped back, it lies just behind the code point
        // found. "CAFÉ." has 6 bytes and gives 5, keeping both bytes of "É". An ill-formed byte
        // counts as part of a word here, so it is not cut off.
        if (codePoint < 0 || (!u_isspace(codePoint) && !u_ispunct(codePoint)))
            return end;
    }
    return 0;
}

std::string CueNameOf(const std::string& cue, bool trimRight) {
    std::string name = TrimmedLeft(cue.substr(0, cue.find('(')));
    if (trimRight)
        sv::TrimRight(name, sv::kTrimSet);
    return name;
}

std::string CueExtensionOf(const std::string& cue, bool trimRight) {
    // The name stops at the first parenthesis but the extension starts at the last: "ANNA (ON TV)
    // (V.O.)" gives "ANNA" and "(V.O.)", and the middle part goes to neither.
    const std::size_t open = cue.rfind('(');
    if (open == std::string::npos)
        return {};
    std::string extension = TrimmedLeft(cue.substr(open));
    if (trimRight)
        sv::TrimRight(extension, sv::kTrimSet);
    return extension;
}

std::string HeadingIntroOf(const std::string& heading, const std::string& introSeparator, bool trimPunctuation) {
    if (introSeparator.empty())
        return {};
    const std::size_t at = heading.find(introSeparator);
    if (at == 0)
        return {};
    std::string intro = at == std::string::npos ? heading : heading.substr(0, at);
    if (trimPunctuation) {
        const int end = EndOfLastWord(intro);
        // Text made only of spaces and punctuation gives 0 and is kept whole rather than emptied.
        if (end > 0)
            intro.resize(static_cast<std::size_t>(end));
    }
    return intro;
}

std::string HeadingLocationOf(const std::string& heading, const std::string& introSeparator,
                              const std::string& timeSeparator, bool trimRight) {
    std::string location;
    const std::size_t at = introSeparator.empty() ? std::string::npos : heading.find(introSeparator);
    // A separator at the very start means there is no intro, matching HeadingIntroOf, and the
    // whole heading is then taken.
    if (at != std::string::npos && at > 0) {
        const std::string rest = heading.substr(at);
        const int first = FindFirstAlphanumeric(rest);
        location = first < 0 ? std::string() : rest.substr(static_cast<std::size_t>(first));
    } else {
        location = heading;
    }
    sv::TrimLeft(location, sv::kTrimSet);
    if (!timeSeparator.empty()) {
        // The search runs after the intro is gone, so a time separator inside the intro cuts
        // nothing. Taking the last one keeps dashes within a location: with " - ", "HOUSE -
        // KITCHEN - NIGHT" leaves "HOUSE - KITCHEN".
        const std::size_t time = location.rfind(timeSeparator);
        if (time != std::string::npos)
            location.resize(time);
    }
    if (trimRight)
        sv::TrimRight(location, sv::kTrimSet);
    return location;
}

std::string HeadingTimeOfDayOf(const std::string& heading, const std::string& timeSeparator) {
    if (timeSeparator.empty())
        return {};
    const std::size_t at = heading.rfind(timeSeparator);
    if (at == std::string::npos)
        return {};
    const std::string rest = heading.substr(at);
    // The rest still begins with the separator; starting at the first letter or digit drops it
    // along with any punctuation after it.
    const int first = FindFirstAlphanumeric(rest);
    return first < 0 ? std::string() : rest.substr(static_cast<std::size_t>(first));
}

std::string TransitionTextOf(const std::string& text, bool trimRight) {
    std::string transition = TrimmedLeft(text);
    if (trimRight)
        sv::TrimRight(transition, sv::kTrimSet);
    return transition;
}

} // namespace sv
