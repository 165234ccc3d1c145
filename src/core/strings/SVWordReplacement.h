#pragma once

#include <string>
#include <utility>

// Words in UTF-8 text, found byte by byte. A byte of a multi-byte character is never a break;
// white space is; ASCII punctuation is, except "_", "." when dotInWord and "'" when
// apostropheInWord. Positions are byte offsets; ranges are (start, end) with end exclusive.
namespace sv {

bool IsWordBreak(char byte, bool dotInWord, bool apostropheInWord);

// The word at a position, or the next word when the position is on breaks; (length, length)
// when no word follows.
std::pair<int, int> FindWordAt(const std::string& text, int position, bool dotInWord, bool apostropheInWord);

// Lines the words of a phrase up with the words of the text at a position. start is the position
// when the text's word there starts at it and is as long as the phrase's first word, else
// 2147483647; end is the end of the last text word compared.
std::pair<int, int> FindPhraseAt(const std::string& text, const std::string& phrase, int position);

// Replaces the word throughout the text regardless of case (Unicode case, per character, in the
// user's locale). With wholeWords only where the match starts and ends words; with
// allowApostrophe also where it starts a word and an apostrophe (', ’ or ‘) follows it. With
// keepCapitals a match whose first two bytes are capitals gets the replacement in capitals.
// Runs in one pass over the text.
void ReplaceWordIgnoringCase(std::string& text, const std::string& word, const std::string& replacement,
                             bool keepCapitals, bool wholeWords, bool allowApostrophe);

} // namespace sv
