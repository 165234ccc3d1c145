#pragma once

#include <string>

// The words that one document's spell checking accepts besides its dictionary. The spell checker
// keeps one such set per document, so that the names of one script never change the spelling of
// another (a shared dictionary would).
class SVDocumentIgnoreWords {
public:
    SVDocumentIgnoreWords() = default;
    SVDocumentIgnoreWords(const SVDocumentIgnoreWords&) = delete;
    SVDocumentIgnoreWords& operator=(const SVDocumentIgnoreWords&) = delete;
    virtual ~SVDocumentIgnoreWords() = default;

    virtual void IgnoreWord(const std::string& word) = 0;
};

// Gives the set the word as written, upper-cased, title-cased by words and lower-cased, in this
// order. The word is the caller's copy: the text it came from keeps its case.
void IgnoreWordInAnyCase(std::string word, SVDocumentIgnoreWords& ignoreWords);
