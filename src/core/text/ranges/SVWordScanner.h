#pragma once

#include <string>

class SVTextInterface;

// One word found by SVWordScanner.
struct SVScannedWord {
    std::string word;   // UTF-8, normalised (accents removed, typographic quotes made straight)
    int start = 0;      // offset of the first unit taken
    int end = 0;        // offset after the last unit taken
    bool marked = false;
    bool found = false; // false when no word was left
};

// Cuts a text into words at a fixed set of separator characters, for the spell checker. Words
// run from a non-separator up to the next separator, end after a CR, and are cut into pieces of
// at most 255 UTF-16 units (never between the two halves of a surrogate pair).
class SVWordScanner {
public:
    static constexpr int kMaxWordLength = 255;

    // The text is not owned and must outlive the scanner.
    explicit SVWordScanner(SVTextInterface* text);

    // Whether the unit is one of the separators (white space, quotation marks, brackets and
    // symbols; not CR, '.', ',', ';', ':', '!', '?', '-' or the apostrophes), or, when asked,
    // one of the sentence punctuation marks CR, '!', ',', '.', ';' and '?'.
    static bool IsSeparator(char16_t unit, bool withSentencePunctuation);

    // The next word at or after the position; a caller continues from the word's end.
    SVScannedWord NextWord(const int& position) const;

private:
    SVTextInterface* mText;
};
