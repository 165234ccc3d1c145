#pragma once

#include <string>

// Splitting a complete scene heading, character cue or transition given as UTF-8 text, for
// learning the parts of a finished paragraph, rebuilding the Cuewise lists and taking headings
// apart in reports and exports. Positions are bytes; "\t\r " is the blank set; separators and
// parentheses are found by exact byte comparison.
namespace sv {

// The byte offset of the first code point ICU classes as alphanumeric; -1 when there is none.
// Ill-formed UTF-8 is read safely (as U+FFFD, which is not alphanumeric).
int FindFirstAlphanumeric(const std::string& text);
// The byte length up to and including the last code point that is neither white space nor
// punctuation; 0 when there is none.
int EndOfLastWord(const std::string& text);

// The cue before its first "(" (all of it without one), leading blanks removed, trailing blanks
// too with trimRight.
std::string CueNameOf(const std::string& cue, bool trimRight);
// The cue from its last "(" on, the parenthesis included; empty without one. Leading blanks
// removed, trailing ones too with trimRight.
std::string CueExtensionOf(const std::string& cue, bool trimRight);
// The heading before the first occurrence of the separator; all of it when the separator does
// not occur; empty when the separator is empty or starts the heading. With trimPunctuation the
// result ends after its last character that is neither space nor punctuation (when it has one).
std::string HeadingIntroOf(const std::string& heading, const std::string& introSeparator, bool trimPunctuation);
// The heading after the intro (from the intro separator's first occurrence, starting at its
// first alphanumeric character) or, without an intro, all of it; leading blanks removed, cut
// before the last occurrence of the time separator, trailing blanks removed with trimRight.
std::string HeadingLocationOf(const std::string& heading, const std::string& introSeparator,
                              const std::string& timeSeparator, bool trimRight);
// The heading from the last occurrence of the time separator, starting at the first
// alphanumeric character after it; empty when the separator is empty or absent or nothing
// alphanumeric follows.
std::string HeadingTimeOfDayOf(const std::string& heading, const std::string& timeSeparator);
// The text with leading blanks removed, and trailing ones too with trimRight.
std::string TransitionTextOf(const std::string& text, bool trimRight);

} // namespace sv
