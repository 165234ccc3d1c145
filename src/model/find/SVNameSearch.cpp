/*
 * Finds, counts and replaces a name in a galley text, working on a copy of its UTF-16 units whose
 * indexes serve as text offsets. FindNextName and ReplaceNames normalize the pattern once, call
 * the unit-based FindTextForward in a loop and drop candidates that IsNameBoundary refuses.
 * ReplaceNames can also ask a filter and IsNameOccurrence, and keeps its copy in step with its
 * edits. Nothing is stored between calls: the caller carries position and range.
 */
#include "model/find/SVNameSearch.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "model/find/SVFindReplace.h"
#include "model/find/SVFindReplaceCommon.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace {

std::u16string AllUnits(const SVGalleyText& text)
{
    return text.ImpGetText16(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
}

bool IsQuote(char16_t unit)
{
    return unit == u'\'' || unit == u'"' || unit == 0x2018 || unit == 0x2019 || unit == 0x201C || unit == 0x201D;
}

bool IsCleaned(char16_t unit)
{
    static constexpr std::u16string_view kCleaned = u"-[]\\{}()*+?.:;,/^$|#";
    return IsQuote(unit) || kCleaned.find(unit) != std::u16string_view::npos || u_isUWhiteSpace(unit) ||
           u_isspace(unit);
}

std::u16string Cleaned(std::u16string_view word)
{
    std::u16string cleaned;
    for (const char16_t unit : word)
        if (!IsCleaned(unit))
            cleaned.push_back(unit);
    sv::ToUpper(cleaned);
    return cleaned;
}

// The word is looked for inside the pattern, not the reverse: with pattern "Mary Ann" the word
// "Ann," cleans to ANN and matches, while "Annie" does not. A word holding a quote may also extend
// the pattern: "Bob's" cleans to BOBS, which begins with BOB.
bool IsNameOccurrenceIn(std::u16string_view word, const std::string& pattern)
{
    const std::u16string cleanedWord = Cleaned(word);
    std::u16string upperPattern = sv::ToUTF16(pattern);
    sv::ToUpper(upperPattern);
    if (upperPattern.find(cleanedWord) != std::u16string::npos)
        return true;
    if (std::none_of(word.begin(), word.end(), IsQuote))
        return false;
    const std::u16string cleanedPattern = Cleaned(sv::ToUTF16(pattern));
    return cleanedPattern.size() < cleanedWord.size() && cleanedWord.compare(0, cleanedPattern.size(), cleanedPattern) == 0;
}

} // namespace

bool SVNameSearch::GluesToWord(char16_t unit)
{
    if (u_isUWhiteSpace(unit) || u_isspace(unit))
        return false;
    // The single quotes must be tested before u_ispunct, which would make them separators. Symbols
    // that ICU does not class as punctuation, such as $ and +, glue.
    if (unit == u'\'' || unit == 0x2018 || unit == 0x2019)
        return true;
    if (unit == 0x201C || unit == 0x201D)
        return false;
    return !u_ispunct(unit);
}

// Compares from the pattern's last unit backwards and shifts by the text unit under that end. The
// pattern must be normalized with the same matchCase. For ANN in JOANNA, k starts at 2 on A, the
// shift is 2, and at k = 4 all three units match, giving 2. A match must end at or before
// endLimit.
int SVNameSearch::FindTextForward(const std::u16string& normalizedPattern, const std::u16string& units,
                                  bool matchCase, int endLimit, int start)
{
    const int n = static_cast<int>(normalizedPattern.size());
    const int limit = std::min(endLimit, static_cast<int>(units.size()));
    if (n == 0)
        return -1;
    // A skip per unit of the pattern, looked up in the pattern itself (names are short).
    const auto skip = [&normalizedPattern, n](char16_t unit) {
        // Searching from the right gives the smallest shift, so no match is jumped over; a unit
        // not in the pattern allows the full n.
        for (int i = n - 1; i >= 0; --i)
            if (normalizedPattern[static_cast<std::size_t>(i)] == unit)
                return n - 1 - i;
        return n;
    };
    int k = std::max(start, 0) + n - 1;
    while (k < limit) {
        int i = k;
        int j = n - 1;
        char16_t last = 0;
        while (j >= 0) {
            const char16_t unit = SVFindReplace::NormalizeUnit(units, i, matchCase);
            if (j == n - 1)
                last = unit;
            if (unit != normalizedPattern[static_cast<std::size_t>(j)])
                break;
            --i;
            --j;
        }
        if (j < 0)
            return i + 1;
        // The skip is 0 when the last unit matched but an earlier one did not; at least 1 keeps
        // the loop moving.
        k += std::max(1, skip(last));
    }
    return -1;
}

int SVNameSearch::FindTextForward(const std::string& pattern, const SVGalleyText& text, bool matchCase,
                                  SVGenericRange<int>& range, int endLimit, int start)
{
    // The range receives the span searched, not the match, whose start is only returned.
    range = SVGenericRange<int>(start, endLimit, false);
    return FindTextForward(SVFindReplace::NormalizePattern(pattern, matchCase), AllUnits(text), matchCase, endLimit,
                           start);
}

bool SVNameSearch::IsNameBoundary(const std::u16string& units, bool check, const SVGenericRange<int>& range)
{
    if (!check)
        return true;
    // The range's end is exclusive, so units[range.end] is the first unit after the match. Either
    // edge of the text counts as a boundary and is not indexed.
    if (range.start > 0 && SVNameSearch::GluesToWord(units[static_cast<std::size_t>(range.start - 1)]))
        return false;
    if (range.end < static_cast<int>(units.size()) && SVNameSearch::GluesToWord(units[static_cast<std::size_t>(range.end)]))
        return false;
    return true;
}

bool SVNameSearch::IsNameBoundary(const SVGalleyText& text, bool check, const SVGenericRange<int>& range)
{
    return IsNameBoundary(AllUnits(text), check, range);
}

// Position is where the search starts and, after a hit, where the next call continues. For ANN as
// a whole word in "ANNA ANN" from 0, the hit at 0 is refused because A follows, position becomes
// 3, and the next hit gives range 5 to 8 and position 8. On false the range may hold a refused
// candidate.
bool SVNameSearch::FindNextName(const std::string& pattern, SVGenericRange<int>& range, int& position,
                                const SVGalleyText& text, bool matchCase, bool wholeWord)
{
    if (pattern.empty())
        return false;
    const std::u16string normalized = SVFindReplace::NormalizePattern(pattern, matchCase);
    const std::u16string units = AllUnits(text);
    const int length = static_cast<int>(normalized.size());
    while (true) {
        const int found = FindTextForward(normalized, units, matchCase, static_cast<int>(units.size()), position);
        if (found < 0)
            return false;
        position = found + length;
        range = SVGenericRange<int>(position - length, position, false);
        if (IsNameBoundary(units, wholeWord, range))
            return true;
    }
}

bool SVNameSearch::IsNameOccurrence(const SVGalleyText& text, const std::string& pattern, int position)
{
    // ReplaceNames passes the end of the match; one unit back puts the caret inside the word
    // rather than after it.
    const int at = std::max(0, position - 1);
    const SVRangeSpec caret(at, at);
    const SVGenericRange<int> word = text.GetRange(SVWordRangeSpec(caret));
    if (word.start == 0x7fffffff || word.end <= word.start)
        return false;
    const std::u16string units = text.ImpGetText16(SVRangeSpec(word.start, word.end), 0, 0, 0, 0);
    return IsNameOccurrenceIn(units, pattern);
}

int SVNameSearch::ReplaceNames(const std::string& pattern, const std::string& replacement, SVGalleyText& text,
                               SVGenericRange<int>& range, bool matchCase, bool wholeWord, bool replace,
                               const Filter& filter, Occurrence occurrence)
{
    if (pattern.empty())
        return 0;
    const int remembered = range.start;
    // A read-only text is still counted, as if replace were false.
    const bool edits = replace && !text.IsReadOnly();
    if (edits) {
        const SVRangeSpec caret(0, 0);
        text.SetSelection(caret, false);
    }
    const std::u16string normalized = SVFindReplace::NormalizePattern(pattern, matchCase);
    const int length = static_cast<int>(normalized.size());
    std::u16string units = AllUnits(text);
    int position = 0;
    int count = 0;
    while (true) {
        const int found = FindTextForward(normalized, units, matchCase, static_cast<int>(units.size()), position);
        if (found < 0)
            break;
        const int end = found + length;
        const SVGenericRange<int> match(found, end, false);
        if (!IsNameBoundary(units, wholeWord, match)) {
            position = end;
            continue;
        }
        if ((filter && !filter(text, found)) ||
            (occurrence == Occurrence::kName && !IsNameOccurrence(text, pattern, end))) {
            position = end + 1;
            continue;
        }
        ++count;
        if (!edits) {
            position = end;
            continue;
        }
        const std::string matched = sv::ToUTF8(units.substr(static_cast<std::size_t>(found), static_cast<std::size_t>(length)));
        const std::string adapted = SVFindReplaceCommon::AdaptReplacementCase(matched, replacement);
        const std::u16string inserted = sv::ToUTF16(adapted);
        const int insertedLength = static_cast<int>(inserted.size());
        const int expected = text.GetTextSize() - length + insertedLength;
        text.SetText(adapted, SVRangeSpec(found, end), false, false);
        const bool sized = text.GetTextSize() == expected;
        // The copy is patched only when the size and the inserted units are as expected (100 units
        // with 3 replaced by 5 give 102); otherwise the text is read again. A replacement equal to
        // the match passes here and is not taken for a refused edit.
        if (sized && text.ImpGetText16(SVRangeSpec(found, found + insertedLength), 0, 0, 0, 0) == inserted) {
            units.replace(static_cast<std::size_t>(found), static_cast<std::size_t>(length), inserted);
        } else {
            const std::u16string now = AllUnits(text);
            if (now == units) {
                // The edit was refused (no edit token): nothing more will change.
                --count;
                break;
            }
            units = now;
        }
        // Resuming behind the inserted text keeps a replacement that contains the pattern, such as
        // ANNA for ANN, from being matched again without end.
        position = found + static_cast<int>(inserted.size());
    }
    // The whole text is searched whatever range came in; only its start survives, and the end is
    // the size after the edits.
    range = SVGenericRange<int>(remembered, text.GetTextSize(), false);
    return count;
}
