#include "core/text/ranges/SVWordScanner.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <algorithm>
#include <set>

namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kReturn = u'\r';

// Built once, on first use, by a thread-safe static initialisation: scanners are made on the
// speech workers as well as on the main thread. The list names '&' twice; the set holds it once.
const std::set<char16_t>& Separators() {
    static const std::set<char16_t> separators = [] {
        static constexpr char16_t kList[] = {
            u'\t', u'\n', u' ',  u'"', u'#', u'&', u'(', u')',    u'*',    u'+',    u'/',    u'=',    u'@',
            u'[',  u']',  u'^',  u'`', u'{', u'|', u'}', u'~',    u'&',    u'\u2026', u'\u201C', u'\u201D', u'\0'};
        return std::set<char16_t>(std::begin(kList), std::end(kList));
    }();
    return separators;
}

// The character at an offset: a space at the text end, else the first unit of the text of
// {offset, offset + 1} read with styled case applied and placeholders removed, or a space when
// nothing can be read there.
char16_t CharacterAt(const SVTextInterface& text, int offset, int size) {
    if (offset == size)
        return kSpace;
    const std::u16string unit = text.GetText16(SVRangeSpec(offset, offset + 1), 1, 1, 0, 0);
    return unit.empty() ? kSpace : unit.front();
}

} // namespace

SVWordScanner::SVWordScanner(SVTextInterface* text) : mText(text) { Separators(); }

bool SVWordScanner::IsSeparator(char16_t unit, bool withSentencePunctuation) {
    if (Separators().count(unit) != 0)
        return true;
    if (!withSentencePunctuation)
        return false;
    switch (unit) {
    case kReturn:
    case u'!':
    case u',':
    case u'.':
    case u';':
    case u'?':
        return true;
    default:
        return false;
    }
}

SVScannedWord SVWordScanner::NextWord(const int& position) const {
    SVScannedWord result;
    if (!mText)
        return result;
    const int size = mText->GetTextSize();
    result.start = position;
    if (position >= size)
        return result;

    int offset = position;
    char16_t unit = CharacterAt(*mText, offset, size);
    while (IsSeparator(unit, false)) {
        if (++offset >= size) {
            result.start = size;
            return result;
        }
        unit = CharacterAt(*mText, offset, size);
    }

    const int start = offset;
    std::u16string word(1, unit);
    ++offset;
    while (word.back() != kReturn && offset < size && static_cast<int>(word.size()) < kMaxWordLength) {
        unit = CharacterAt(*mText, offset, size);
        if (IsSeparator(unit, false))
            break;
        word.push_back(unit);
        ++offset;
    }
    // A piece cut at the length limit must not end between the halves of a surrogate pair.
    if (static_cast<int>(word.size()) == kMaxWordLength && sv::IsHighSurrogate(word.back()) && offset < size &&
        sv::IsLowSurrogate(CharacterAt(*mText, offset, size))) {
        word.pop_back();
        --offset;
    }

    // Stripping accents leaves ASCII as it is (nothing decomposes and there are no marks to
    // drop), so only words with other characters pay for it.
    const bool ascii = std::all_of(word.begin(), word.end(), [](char16_t u) { return u < 0x80; });
    result.word = ascii ? sv::ToUTF8(word) : sv::StripAccents(sv::ToUTF8(word));
    sv::StraightenQuotes(result.word);
    result.start = start;
    result.end = offset;
    result.found = true;
    return result;
}
