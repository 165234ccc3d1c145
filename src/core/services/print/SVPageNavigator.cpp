#include "core/services/print/SVPageNavigator.h"

#include "core/strings/SVStringLookup.h"

#include <algorithm>

namespace {

// The page-range messages of the string tables: a character that a range may not hold (followed
// by the character and "'"), and a label that names no page (around the label in quotes).
constexpr int kBadCharacterString = 65029;
constexpr int kNoSuchPageString = 65030;
constexpr int kNoSuchPageEndString = 65036;

bool IsRangeDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLabelCharacter(char c) {
    return IsRangeDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The bytes of the UTF-8 character that starts at i (one byte for anything that is not a
// well-formed sequence), so that a message never cuts a character.
std::string CharacterAt(const std::string& text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (i + length > text.size())
        length = 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return text.substr(i, 1);
    return text.substr(i, length);
}

} // namespace

SVPageNavigator::SVPageNavigator(int pageCount, bool reverse, const std::string& pageRange,
                                 const PageLabelLookup& lookup)
    : mFlags(static_cast<std::size_t>(std::max(pageCount, 0)), kIncluded), mReverse(reverse) {
    ReadRange(pageRange, lookup);
    Start();
}

void SVPageNavigator::ReadRange(const std::string& range, const PageLabelLookup& lookup) {
    if (range.empty())
        return;
    ExcludePages(0, GetPageCount() - 1);
    int held = -1;       // a single page read, included at the next separator or at the end
    int before = -1;     // the page read last, the first page of a range that "-" opens
    bool inRange = false;
    int rangeFirst = 0;
    std::size_t i = 0;
    while (i < range.size()) {
        const char c = range[i];
        if (c == '-') {
            rangeFirst = before >= 0 ? before : 0;
            inRange = true;
            held = -1;
            ++i;
        } else if (c == ',' || c == ' ') {
            if (held >= 0)
                IncludePage(held);
            held = -1;
            // A blank keeps the page before it for a range ("3 - 5"); a comma ends it.
            if (c == ',')
                before = -1;
            ++i;
        } else if (IsRangeDigit(c)) {
            std::size_t end = i;
            while (end < range.size() && IsLabelCharacter(range[end]))
                ++end;
            const std::string label = range.substr(i, end - i);
            const int index = lookup ? lookup(label) : -1;
            if (!IsPage(index)) {
                mMessage = GetStringResourceText(kNoSuchPageString) + "\"" + label + "\"" +
                           GetStringResourceText(kNoSuchPageEndString);
                return;
            }
            if (inRange) {
                IncludePages(rangeFirst, index);
                inRange = false;
                held = -1;
            } else {
                held = index;
            }
            before = index;
            i = end;
        } else {
            mMessage = GetStringResourceText(kBadCharacterString) + CharacterAt(range, i) + "'";
            return;
        }
    }
    if (held >= 0)
        IncludePage(held);
    if (inRange)
        IncludePages(rangeFirst, GetPageCount() - 1);
}

void SVPageNavigator::Start() {
    const int count = GetPageCount();
    if (count == 0) {
        mCurrent = -1;
        return;
    }
    mCurrent = mReverse ? count - 1 : 0;
    if (!IsPageIncluded(mCurrent))
        Next();
}

void SVPageNavigator::Next() {
    if (mCurrent == -1)
        return;
    const int step = mReverse ? -1 : 1;
    do {
        mCurrent += step;
    } while (IsPage(mCurrent) && !IsPageIncluded(mCurrent));
    if (!IsPage(mCurrent))
        mCurrent = -1;
}

int SVPageNavigator::CountIncluded() const {
    return static_cast<int>(std::count(mFlags.begin(), mFlags.end(), kIncluded));
}

void SVPageNavigator::IncludePage(int index) {
    if (IsPage(index))
        mFlags[static_cast<std::size_t>(index)] = kIncluded;
}

void SVPageNavigator::ExcludePage(int index) {
    if (IsPage(index))
        mFlags[static_cast<std::size_t>(index)] = kExcluded;
}

void SVPageNavigator::IncludePages(int first, int last) { FillPages(first, last, kIncluded); }

void SVPageNavigator::ExcludePages(int first, int last) { FillPages(first, last, kExcluded); }

void SVPageNavigator::FillPages(int first, int last, std::int32_t value) {
    const int count = GetPageCount();
    int lower = std::min(first, last);
    int higher = std::max(first, last);
    if (count == 0 || higher < 0 || lower >= count)
        return;
    lower = std::max(lower, 0);
    higher = std::min(higher, count - 1);
    std::fill(mFlags.begin() + lower, mFlags.begin() + higher + 1, value);
}

bool SVPageNavigator::IsPageIncluded(int index) const {
    return IsPage(index) && mFlags[static_cast<std::size_t>(index)] == kIncluded;
}
