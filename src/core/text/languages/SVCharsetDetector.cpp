/*
 * Cuts a text into adjoining font runs by looking up its code points in a table of script groups.
 * The constructors copy the chosen groups into the object and then call Detect, which walks the
 * UTF-16 form of the text, asks GroupOf for the group and Counts whether the character may start a
 * run, and stores the result. SetText repeats the walk over new text with the groups chosen at
 * construction.
 */
#include "core/text/languages/SVCharsetDetector.h"

#include "core/strings/SVEncodings.h"

#include <unicode/uchar.h>

#include <mutex>
#include <utility>

namespace {

constexpr std::int32_t kSymbolsGroup = 64;
constexpr std::int32_t kArialGroup = 2;
constexpr char kCJKFont[] = "Sans Mono CJK Scrivora";
constexpr char kDevanagariFont[] = "Sans Devanagari Scrivora";

// Entries stand in ascending bit order because GroupOf stops at the first match. Groups 1 and 2
// cover the same Latin range, so 2 is reached only when the mask leaves out 1.
const SVCharsetGroupMap& Table() {
    static const SVCharsetGroupMap table = {
        {1, "Courier Scrivora", {{0x0000, 0x024F}}},
        {2, "Arial", {{0x0000, 0x024F}}},
        {4, kCJKFont, {{0x2E80, 0xA4CF}, {0xAC00, 0xD7FF}, {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}, {0xFE30, 0xFE6F}}},
        {8, kDevanagariFont, {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}}},
        {16, kCJKFont, {{0x0400, 0x052F}, {0x1C80, 0x1C8F}, {0x2DE0, 0x2DFF}, {0xA640, 0xA69F}, {0xFE20, 0xFE2F}}},
        {32, kDevanagariFont, {{0x0B80, 0x0BFF}}},
        {kSymbolsGroup, kDevanagariFont, {{0x2000, 0x2010}, {0x2028, 0x2BFF}, {0x1F000, 0x1FAFF}}},
        {128, kDevanagariFont, {{0x0D00, 0x0D7F}}},
        {256, kDevanagariFont, {{0x0980, 0x09FF}}},
    };
    return table;
}

SVFontDesc FontOf(const SVCharsetGroup* group) {
    SVFontDesc desc;
    if (group)
        desc.SetName(group->font);
    return desc;
}

} // namespace

SVCharsetDetector::SVCharsetDetector() : SVCharsetDetector(std::string(), kAllGroups) {}

SVCharsetDetector::SVCharsetDetector(std::int32_t mask) : SVCharsetDetector(std::string(), mask) {}

SVCharsetDetector::SVCharsetDetector(std::string text) : SVCharsetDetector(std::move(text), kAllGroups) {}

SVCharsetDetector::SVCharsetDetector(std::string text, std::int32_t mask)
    : mText(std::move(text)), mResult(std::string()), mGroups(GroupsOf(mask)) {
    Detect();
}

SVCharsetDetector::SVCharsetDetector(std::string text, const SVCharsetGroupMap& prepared)
    : mText(std::move(text)), mResult(std::string()), mGroups(prepared) {
    Detect();
}

SVCharsetDetector::~SVCharsetDetector() = default;

const SVAttributedString& SVCharsetDetector::SetText(std::string text) {
    mText = std::move(text);
    // Detect only ever raises this flag, so it has to be lowered before a second pass.
    mSymbolsFound = false;
    Detect();
    return mResult;
}

SVCharsetGroupMap SVCharsetDetector::GroupsOf(std::int32_t mask) {
    SVCharsetGroupMap groups;
    for (const SVCharsetGroup& group : Table()) {
        if ((mask & group.bit) != 0)
            groups.push_back(group);
    }
    return groups;
}

const SVCharsetGroupMap& SVCharsetDetector::PreparedGroups() {
    static std::once_flag once;
    static SVCharsetGroupMap prepared;
    std::call_once(once, [] { prepared = GroupsOf(~kArialGroup); });
    return prepared;
}

// The pointer leads into the groups passed in, so that vector must outlive its use.
const SVCharsetGroup* SVCharsetDetector::GroupOf(char32_t codePoint, const SVCharsetGroupMap& groups) {
    for (const SVCharsetGroup& group : groups) {
        for (const SVCharsetRange& range : group.ranges) {
            if (range.low <= codePoint && codePoint <= range.high)
                return &group;
        }
    }
    return nullptr;
}

// A null group can still count: a Greek letter, in no table range, ends a run that has a font and
// opens one without.
bool SVCharsetDetector::Counts(char32_t codePoint, const SVCharsetGroup* group) {
    if (group && group->bit == kSymbolsGroup)
        return true;
    // Letters, marks and numbers are the categories up to the other numbers.
    return u_charType(static_cast<UChar32>(codePoint)) <= U_OTHER_NUMBER;
}

void SVCharsetDetector::Detect() {
    mResult.Clear();
    const std::u16string units = sv::ToUTF16(mText);
    std::vector<SVAttributeRun> runs;
    const SVCharsetGroup* current = nullptr;
    int runStart = 0;
    char16_t high = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (sv::IsHighSurrogate(unit)) {
            high = unit;
            continue;
        }
        // A high surrogate with no low surrogate right after it is dropped, and the next unit is
        // read alone.
        const bool pair = high != 0 && sv::IsLowSurrogate(unit);
        const char32_t codePoint =
            pair ? static_cast<char32_t>(sv::CodePointFromSurrogates(high, unit)) : static_cast<char32_t>(unit);
        high = 0;
        const SVCharsetGroup* group = GroupOf(codePoint, mGroups);
        if (group && group->bit == kSymbolsGroup)
            mSymbolsFound = true;
        if (!Counts(codePoint, group))
            continue;
        // A pair is met at its low half, so its run starts one unit earlier: in a, U+1F600, b the
        // pair is decided at i = 2 with boundary 1, giving runs 0-1, 1-3 and 3-4.
        const int boundary = static_cast<int>(i) - (pair ? 1 : 0);
        // The first character sets the group without closing an empty run. If it does not count,
        // current stays null and the leading stretch has no font.
        if (boundary == 0) {
            current = group;
            continue;
        }
        // Groups are compared, not fonts, so neighbours from groups 8 and 32 split although they
        // share one.
        if (group == current)
            continue;
        runs.push_back(SVAttributeRun{SVGenericRange<int>(runStart, boundary), FontOf(current)});
        runStart = boundary;
        current = group;
    }
    if (!units.empty())
        runs.push_back(SVAttributeRun{SVGenericRange<int>(runStart, static_cast<int>(units.size())), FontOf(current)});
    mResult = SVAttributedString(mText, std::move(runs));
}
