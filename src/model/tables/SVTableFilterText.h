#pragma once

#include <string>
#include <vector>

// The filter words of the navigator's tables are literal text. The navigator hands a table its
// words escaped (EscapeFilterText: a backslash before each character of - [ ] { } ( ) * + ? . ,
// \ ^ $ | # and before white space), so that stored filters keep the form they always had; the
// tables match them after taking the escapes out again, as case-folded substrings: no pattern
// language, nothing that can fail or take long.
namespace sv::tables {

// The word with a backslash before each of the characters above.
std::string EscapeFilterText(const std::string& word);
// The word with every backslash escape taken out (a backslash at the end stays as it is).
std::string UnescapeFilterText(const std::string& word);

// The text in UTF-16 with full Unicode case folding (ill-formed UTF-8 as U+FFFD). Two texts
// compare unit by unit in this form as sv::CompareIgnoreCase compares them.
std::u16string Folded(const std::string& text);

// The escaped words, unescaped and case-folded (full Unicode folding, so "ß" finds "SS") once,
// for matching many texts.
class SVFilterWords {
public:
    explicit SVFilterWords(const std::vector<std::string>& escapedWords);
    bool IsEmpty() const { return mWords.empty(); }
    // True when every word is found somewhere in the text (folded the same way); false without
    // words.
    bool MatchesAll(const std::string& text) const;

private:
    std::vector<std::u16string> mWords;
};

// SVFilterWords(words).MatchesAll(text).
bool MatchesAllWords(const std::vector<std::string>& escapedWords, const std::string& text);

} // namespace sv::tables
