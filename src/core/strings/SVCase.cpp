/*
 * Changes case, strips accents, converts quotes and compares or searches text, mostly by turning
 * UTF-8 into an ICU string, working there and writing the result back. Positions in such functions
 * therefore count UTF-16 units, while FindText counts bytes. The ASCII functions skip ICU and
 * touch only the letters A to Z. Break iterators and the collator are made once per thread and
 * reused; when ICU cannot supply one, the functions that need it leave the text unchanged or
 * report nothing found.
 */
#include "core/strings/SVCase.h"

#include "core/strings/SVEncodings.h"
#include "core/strings/SVSpellCheckEngine.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <climits>
#include <locale>
#include <memory>

namespace sv {

namespace {

// ICU takes lengths as int32_t, so a longer text is cut at INT32_MAX units instead of wrapping to
// a negative length.
int32_t ClampedLength(std::size_t size) {
    return size > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(size);
}

icu::UnicodeString FromUTF8(const std::string& text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), ClampedLength(text.size())));
}

void WriteBack(std::string& text, const icu::UnicodeString& unicode) {
    // toUTF8String appends, so the old text must go first.
    text.clear();
    unicode.toUTF8String(text);
}

icu::Locale MakeLocale(const std::string& language, const std::string& country) {
    return icu::Locale(language.c_str(), country.c_str());
}

// ICU objects are costly to make (0.1 to 1 ms) and not shareable between threads, so each thread
// keeps the ones it used. None of them depends on the default locale.
icu::BreakIterator* TitleBreakIterator(int breakKind) {
    thread_local std::array<std::unique_ptr<icu::BreakIterator>, 4> iterators;
    thread_local std::array<bool, 4> tried{};
    if (breakKind < 0 || breakKind >= static_cast<int>(iterators.size()))
        return nullptr;
    const auto kind = static_cast<std::size_t>(breakKind);
    // The flag is set before the attempt, so a kind that failed stays null for this thread and is
    // not tried again at each call.
    if (!tried[kind]) {
        tried[kind] = true;
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale root("");
        std::unique_ptr<icu::BreakIterator> iterator;
        switch (breakKind) {
        case 0: iterator.reset(icu::BreakIterator::createCharacterInstance(root, status)); break;
        case 1: iterator.reset(icu::BreakIterator::createWordInstance(root, status)); break;
        case 2: iterator.reset(icu::BreakIterator::createLineInstance(root, status)); break;
        default: iterator.reset(icu::BreakIterator::createSentenceInstance(root, status)); break;
        }
        if (U_SUCCESS(status))
            iterators[kind] = std::move(iterator);
    }
    return iterators[kind].get();
}

// The decomposing and composing normalizers are ICU's shared instances; they come with its data.
const icu::Normalizer2* Decomposer() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

const icu::Normalizer2* Composer() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

// In UTF-8 every byte of a non-ASCII character is 0x80 or more, so testing bytes is enough. The
// cast matters where char is signed.
bool IsASCII(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The thread keeps ownership, so callers must not delete the result. It is null when creation
// failed, which is remembered, or when the collator is not rule-based.
icu::RuleBasedCollator* USEnglishCollator() {
    thread_local std::unique_ptr<icu::Collator> collator;
    thread_local bool tried = false;
    if (!tried) {
        tried = true;
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale("en", "US"), status));
        if (U_FAILURE(status))
            collator.reset();
    }
    return dynamic_cast<icu::RuleBasedCollator*>(collator.get());
}

void ClampRange(int length, int& start, int& end) {
    // start is settled first because it is the lower bound for end. With length 10, start 5 and
    // end 2 become 5 and 5, an empty range.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
}

// Applies map to the UTF-16 units from start up to but not including end. The result may differ in
// length from the range, as when "ß" becomes "SS", so it is put back with replace rather than unit
// by unit.
template <class Map>
void MapRange(std::string& text, int start, int end, Map map) {
    icu::UnicodeString unicode = FromUTF8(text);
    ClampRange(unicode.length(), start, end);
    // This is a read-only alias of the range: a change to part goes to a copy of its own, and
    // unicode keeps its text until the replace.
    icu::UnicodeString part = unicode.tempSubString(start, end - start);
    map(part);
    unicode.replace(start, end - start, part);
    WriteBack(text, unicode);
}

bool IsASCIIUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsASCIILower(char c) { return c >= 'a' && c <= 'z'; }

constexpr char16_t kLeftSingle = 0x2018, kRightSingle = 0x2019, kLeftDouble = 0x201C, kRightDouble = 0x201D;

char16_t Straightened(char16_t unit) {
    if (unit == kLeftSingle || unit == kRightSingle)
        return u'\'';
    if (unit == kLeftDouble || unit == kRightDouble)
        return u'"';
    return unit;
}

} // namespace

// Follows ICU's default locale: under a Turkish one "i" becomes U+0130, not "I". The overload with
// language and country fixes the rules instead. The text can grow, since "ß" becomes "SS".
void ToUpper(std::string& text) {
    icu::UnicodeString unicode = FromUTF8(text);
    unicode.toUpper();
    WriteBack(text, unicode);
}

void ToUpper(std::string& text, const std::string& language, const std::string& country) {
    icu::UnicodeString unicode = FromUTF8(text);
    unicode.toUpper(MakeLocale(language, country));
    WriteBack(text, unicode);
}

void ToUpper(std::u16string& text) {
    icu::UnicodeString unicode(text.data(), ClampedLength(text.size()));
    unicode.toUpper();
    // The length is passed along because ICU's buffer need not end in a zero.
    text.assign(unicode.getBuffer(), static_cast<std::size_t>(unicode.length()));
}

void ToLower(std::string& text) {
    icu::UnicodeString unicode = FromUTF8(text);
    unicode.toLower();
    WriteBack(text, unicode);
}

void ToLower(std::string& text, const std::string& language, const std::string& country) {
    icu::UnicodeString unicode = FromUTF8(text);
    unicode.toLower(MakeLocale(language, country));
    WriteBack(text, unicode);
}

void ToUpperRange(std::string& text, int start, int end) {
    MapRange(text, start, end, [](icu::UnicodeString& part) { part.toUpper(); });
}

void ToLowerRange(std::string& text, int start, int end) {
    MapRange(text, start, end, [](icu::UnicodeString& part) { part.toLower(); });
}

// Raises the first letter of each segment and lowers the rest: "hello WORLD" gives "Hello World"
// by words (1) and "Hello world" by sentences (3). An unknown kind leaves the text alone.
void ToTitleCase(std::string& text, int breakKind) {
    icu::BreakIterator* iterator = TitleBreakIterator(breakKind);
    if (!iterator)
        return;
    icu::UnicodeString unicode = FromUTF8(text);
    unicode.toTitle(iterator);
    WriteBack(text, unicode);
}

void ToTitleCase(std::string& text, const std::string& language, const std::string& country, int breakKind) {
    icu::BreakIterator* iterator = TitleBreakIterator(breakKind);
    if (!iterator)
        return;
    icu::UnicodeString unicode = FromUTF8(text);
    // The locale governs only the letter mapping; the segments still come from the root locale's
    // iterator.
    unicode.toTitle(iterator, MakeLocale(language, country));
    WriteBack(text, unicode);
}

char16_t ToUpperUnit(char16_t unit) {
    icu::UnicodeString one(unit);
    one.toUpper();
    // Only the first unit of a longer result is returned, so U+00DF, whose upper case is "SS",
    // gives "S".
    return one.isEmpty() ? char16_t(0xFFFF) : one.charAt(0);
}

char16_t ToLowerUnit(char16_t unit) {
    icu::UnicodeString one(unit);
    one.toLower();
    return one.isEmpty() ? char16_t(0xFFFF) : one.charAt(0);
}

// Mode 0 takes the case from first, 3 from second, 1 lowers, 2 raises, and any other value flips
// the letter. Bytes that are not ASCII letters come back before the locale is consulted.
char ChangeLetterCase(char byte, int mode, bool first, bool second) {
    const bool upper = IsASCIIUpper(byte);
    if (!upper && !IsASCIILower(byte))
        return byte;
    const auto& ctype = std::use_facet<std::ctype<char>>(std::locale());
    bool toUpper;
    switch (mode) {
    case 0: toUpper = first; break;
    case 1: toUpper = false; break;
    case 2: toUpper = true; break;
    case 3: toUpper = second; break;
    default: toUpper = !upper; break;
    }
    const char changed = toUpper ? ctype.toupper(byte) : ctype.tolower(byte);
    // Only an ASCII letter may come back: a locale must not turn "i" into a byte of another charset.
    return (IsASCIIUpper(changed) || IsASCIILower(changed)) ? changed : byte;
}

// Bytes of multi-byte UTF-8 characters lie outside A to Z, so they pass untouched and the length
// never changes.
void ToLowerASCII(std::string& text) {
    for (char& c : text)
        if (IsASCIIUpper(c))
            c = static_cast<char>(c - 'A' + 'a');
}

// Only text is folded, so the prefix must already be lower case: "ABc" starts with "ab", but no
// text starts with "AB". An empty prefix matches everything.
bool StartsWithLowerASCII(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        if ((IsASCIIUpper(c) ? static_cast<char>(c - 'A' + 'a') : c) != lowerPrefix[i])
            return false;
    }
    return true;
}

void ToUpperASCII(std::string& text) {
    for (char& c : text)
        if (IsASCIILower(c))
            c = static_cast<char>(c - 'a' + 'A');
}

// True when upper-casing changes nothing, so text without letters, such as "123", and empty text
// also count.
bool IsAllUpperCase(const std::string& text) {
    const icu::UnicodeString unicode = FromUTF8(text);
    icu::UnicodeString upper(unicode);
    upper.toUpper();
    return upper == unicode;
}

bool IsAllUpperCase(const std::string& text, const std::string& language, const std::string& country) {
    const icu::UnicodeString unicode = FromUTF8(text);
    icu::UnicodeString upper(unicode);
    upper.toUpper(MakeLocale(language, country));
    return upper == unicode;
}

bool IsUpperCaseUnit(char16_t unit) {
    const icu::UnicodeString one(unit);
    icu::UnicodeString upper(one);
    upper.toUpper();
    return upper == one;
}

// Decomposition, the removal of every non-spacing mark (general category Mn) and composition, done
// with the normalizers directly: a transliterator would first build ICU's whole transliterator
// registry, about ten milliseconds on the first call of a process. ASCII text has nothing to strip.
// Without ICU's normalization data the text comes back unchanged.
std::string StripAccents(const std::string& text) {
    if (IsASCII(text))
        return text;
    const icu::Normalizer2* decomposer = Decomposer();
    const icu::Normalizer2* composer = Composer();
    if (!decomposer || !composer)
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = decomposer->normalize(FromUTF8(text), status);
    if (U_FAILURE(status))
        return text;
    icu::UnicodeString kept;
    // Steps by whole code points: those above U+FFFF take two units. "é" arrives as "e" and
    // U+0301, and only the "e" is kept.
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK)
            kept.append(c);
        i += U16_LENGTH(c);
    }
    // Composing again rejoins what decomposition split but the loop kept, such as Hangul
    // syllables.
    const icu::UnicodeString composed = composer->normalize(kept, status);
    if (U_FAILURE(status))
        return text;
    std::string result;
    composed.toUTF8String(result);
    return result;
}

// Typographic quotes are U+2018/U+2019 (E2 80 98/99) and U+201C/U+201D (E2 80 9C/9D) in UTF-8;
// replacing the bytes directly leaves every other byte as it was.
void StraightenQuotes(std::string& text) {
    // Rewrites in place: out never passes i, because three bytes shrink to one. The seven bytes of
    // a curly-quoted "a" become three, and resize drops the rest.
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80') {
            const char last = text[i + 2];
            if (last == '\x98' || last == '\x99' || last == '\x9C' || last == '\x9D') {
                text[out++] = (last == '\x98' || last == '\x99') ? '\'' : '"';
                i += 2;
                continue;
            }
        }
        text[out++] = text[i];
    }
    text.resize(out);
}

void StraightenQuotes(std::u16string& text) {
    for (char16_t& unit : text)
        unit = Straightened(unit);
}

void StraightenQuotes(icu::UnicodeString& text) {
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t unit = text.charAt(i);
        const char16_t straight = Straightened(unit);
        // Writing only on a change spares text without such quotes from having a shared buffer
        // copied.
        if (straight != unit)
            text.setCharAt(i, straight);
    }
}

// The positions are UTF-16 indexes: in "é“" the quote is at 1, although it starts at byte 2.
std::vector<int> FindQuotePositions(const std::string& text) {
    const icu::UnicodeString unicode = FromUTF8(text);
    std::vector<int> positions;
    for (int32_t i = 0; i < unicode.length(); ++i) {
        const char16_t u = unicode.charAt(i);
        if (u == kLeftSingle || u == kRightSingle || u == kLeftDouble || u == kRightDouble)
            positions.push_back(i);
    }
    return positions;
}

void MakeSmartQuotes(std::string& text) {
    icu::UnicodeString unicode = FromUTF8(text);
    for (int32_t i = 0; i < unicode.length(); ++i) {
        const char16_t u = unicode.charAt(i);
        if (u != u'"' && u != u'\'')
            continue;
        // A quote opens at the start or after white space and closes anywhere else, so the
        // apostrophe in "don't" becomes U+2019.
        const bool opening = i == 0 || u_isspace(unicode.charAt(i - 1));
        if (u == u'"')
            unicode.setCharAt(i, opening ? kLeftDouble : kRightDouble);
        else
            unicode.setCharAt(i, opening ? kLeftSingle : kRightSingle);
    }
    WriteBack(text, unicode);
}

int CompareIgnoreCase(const std::string& a, const std::string& b) {
    const int8_t order = FromUTF8(a).caseCompare(FromUTF8(b), U_FOLD_CASE_DEFAULT);
    // ICU promises only a sign; LessIgnoreCase compares with exactly -1, so the result must stay
    // reduced to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The byte lengths must agree as well, so this can be false where CompareIgnoreCase gives 0:
    // the Kelvin sign folds to "k" but takes three bytes.
    return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

bool EqualsIgnoreCase(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size())
        return false;
    // These strings alias the callers' buffers without copying; false tells ICU not to count on a
    // terminating zero.
    const icu::UnicodeString ua(false, a.data(), ClampedLength(a.size()));
    const icu::UnicodeString ub(false, b.data(), ClampedLength(b.size()));
    return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

bool LessIgnoreCase(const std::string& a, const std::string& b) {
    return CompareIgnoreCase(a, b) == -1;
}

bool IsSingleCharacter(const std::string& text) {
    // Counts code points, so "e" followed by a combining accent is two, and empty text is none.
    return FromUTF8(text).countChar32() == 1;
}

// The pattern comes first here, unlike in FindText. The result is a UTF-16 index, and -1 stands
// for both no match and an ICU failure.
int FindCollated(const std::string& pattern, const std::string& text) {
    icu::RuleBasedCollator* collator = USEnglishCollator();
    if (!collator)
        return -1;
    UErrorCode status = U_ZERO_ERROR;
    icu::StringSearch search(FromUTF8(pattern), FromUTF8(text), collator, nullptr, status);
    if (U_FAILURE(status))
        return -1;
    const int32_t found = search.first(status);
    if (U_FAILURE(status) || found == USEARCH_DONE)
        return -1;
    return found;
}

int FindText(const std::string& text, const std::string& part, bool ignoreCase) {
    if (!ignoreCase) {
        const std::size_t found = text.find(part);
        return found == std::string::npos ? -1 : static_cast<int>(found);
    }
    // The order of these tests decides the empty cases: empty text gives -1 even for an empty
    // part, whereas the exact search above gives 0 for that pair.
    if (text.empty())
        return -1;
    if (part.empty())
        return 0;
    auto lower = [](char c) { return IsASCIIUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; };
    // Adding on the left avoids an unsigned subtraction that would wrap when part is longer than
    // text.
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < part.size() && lower(text[i + k]) == lower(part[k]))
            ++k;
        if (k == part.size())
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace sv

// Tries the word as given, then in upper, title and lower case, and is true if the engine accepts
// one of them. "paris" is tried as "paris", "PARIS", "Paris" and "paris". The caller's string is
// changed along the way and ends in lower case.
bool CheckWordInAnyCase(std::string& word, int options) {
    SVSpellCheckEngine* engine = GetSpellCheckEngine();
    const auto context = static_cast<SVSpellCheckContext>(options);
    bool any = engine->CheckWord(word, context, 0) == kSpellNoProblem;
    sv::ToUpper(word);
    // The call stands before "|| any" so that the engine is asked about every form, even after one
    // has passed.
    any = engine->CheckWord(word, context, 0) == kSpellNoProblem || any;
    sv::ToTitleCase(word, 1);
    any = engine->CheckWord(word, context, 0) == kSpellNoProblem || any;
    sv::ToLower(word);
    any = engine->CheckWord(word, context, 0) == kSpellNoProblem || any;
    return any;
}
