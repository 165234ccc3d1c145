/*
 * Escapes filter words for storage and matches them as literal text. SVFilterWords unescapes and
 * folds its words once when built, then folds a text per MatchesAll call and searches it for each
 * word.
 */
#include "model/tables/SVTableFilterText.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstring>

namespace sv::tables {

namespace {

constexpr char kEscaped[] = "-[]{}()*+?.,\\^$|#";

bool NeedsEscape(char c)
{
    // strchr also finds the terminator of kEscaped, so a NUL inside a word gets a backslash too.
    return std::strchr(kEscaped, c) != nullptr || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
           c == '\v';
}

} // namespace

// Folding can change the length ("ß" becomes "ss"), so offsets in the result do not map back to
// the text.
std::u16string Folded(const std::string& text)
{
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    return std::u16string(reinterpret_cast<const char16_t*>(unicode.getBuffer()),
                          static_cast<std::size_t>(unicode.length()));
}

std::string EscapeFilterText(const std::string& word)
{
    std::string escaped;
    // Twice the size covers the worst case, where each character is escaped.
    escaped.reserve(word.size() * 2);
    for (const char c : word) {
        if (NeedsEscape(c))
            escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

std::string UnescapeFilterText(const std::string& word)
{
    std::string plain;
    plain.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Skipping the backslash copies the next character unread, so an escaped backslash yields
        // one backslash and does not start another escape.
        if (word[i] == '\\' && i + 1 < word.size())
            ++i;
        plain.push_back(word[i]);
    }
    return plain;
}

SVFilterWords::SVFilterWords(const std::vector<std::string>& escapedWords)
{
    mWords.reserve(escapedWords.size());
    for (const std::string& word : escapedWords)
        mWords.push_back(Folded(UnescapeFilterText(word)));
}

bool SVFilterWords::MatchesAll(const std::string& text) const
{
    if (mWords.empty())
        return false;
    const std::u16string folded = Folded(text);
    // An empty word is found in any text, so it never causes a refusal.
    for (const std::u16string& word : mWords)
        if (folded.find(word) == std::u16string::npos)
            return false;
    return true;
}

bool MatchesAllWords(const std::vector<std::string>& escapedWords, const std::string& text)
{
    return SVFilterWords(escapedWords).MatchesAll(text);
}

} // namespace sv::tables
