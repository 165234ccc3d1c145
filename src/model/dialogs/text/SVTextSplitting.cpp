/*
 * Cuts text in two ways: at the matches of a regular expression, or after a number of words.
 * SplitByMatches loses nothing, so its pieces joined in order give the text again.
 * OffsetAfterWords finds the word's end in UTF-16 units first and then converts it to
 * user-perceived characters.
 */
#include "model/dialogs/text/SVTextSplitting.h"

#include "model/dialogs/text/SVTextMatches.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace sv::text {

std::vector<SVTextPiece> SplitByMatches(std::u16string_view pattern, std::u16string_view text) {
    std::vector<SVTextPiece> pieces;
    std::size_t previous = 0;
    // Adds the text between the last match and the given end; adjacent matches leave nothing
    // between them and add no piece.
    const auto plain = [&](std::size_t end) {
        if (end > previous)
            pieces.push_back({std::u16string(text.substr(previous, end - previous)), false, std::nullopt});
    };
    for (const SVTextMatch& match : FindMatches(pattern, text)) {
        const auto start = static_cast<std::size_t>(match.whole.start);
        plain(start);
        pieces.push_back({std::u16string(text.substr(start, static_cast<std::size_t>(match.whole.Length()))), true,
                          SVTextPiece::Range{match.whole.start, match.whole.Length()}});
        previous = static_cast<std::size_t>(match.whole.end);
    }
    plain(text.size());
    return pieces;
}

int OffsetAfterWords(std::u16string_view text, int n) {
    // Both iterators read this string without owning it, so it must live until the function
    // returns.
    const icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !words)
        return -1;
    words->setText(input);
    int seen = 0;
    int32_t wordEnd = -1;
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE; end = words->next()) {
        // Boundaries also fall after spaces and punctuation; this status marks those segments,
        // which do not count as words.
        if (words->getRuleStatus() == UBRK_WORD_NONE)
            continue;
        wordEnd = end;
        // The test follows the count, so an n of 0 or less stops at the first word.
        if (++seen >= n)
            break;
    }
    if (wordEnd < 0)
        return -1;
    // A word after this one?
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE; end = words->next()) {
        if (words->getRuleStatus() != UBRK_WORD_NONE) {
            std::unique_ptr<icu::BreakIterator> characters(
                icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status) || !characters)
                return -1;
            characters->setText(input);
            int count = 0;
            // A letter followed by a combining accent is two UTF-16 units but one step here, so
            // the count can be smaller than the word's offset.
            for (int32_t at = characters->next(); at != icu::BreakIterator::DONE && at <= wordEnd; at = characters->next())
                ++count;
            return count;
        }
    }
    return -1;
}

} // namespace sv::text
