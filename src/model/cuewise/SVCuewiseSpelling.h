#pragma once

#include <string>

class SVSPText;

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

namespace sv {

// Gives the document's set every word of the text's six Cuewise lists (Characters, Locations,
// SceneIntros, Extensions, TimesOfDay, Transitions) and, when the script adds CONT'D marks
// automatically, of its continued marker, each as written, upper-cased, title-cased and
// lower-cased. Words are the runs between white space and parentheses. Nothing for a null text
// or while no spell-check engine is installed.
void IgnoreCuewiseWordsInSpelling(SVSPText* text, SVDocumentIgnoreWords& ignoreWords);

} // namespace sv
