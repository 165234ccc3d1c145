#pragma once

#include "core/strings/SVDocumentIgnoreWords.h"

#include <string>

class SVSPText;

namespace sv {

// Gives the document's set every word of the text's six Cuewise lists (Characters, Locations,
// SceneIntros, Extensions, TimesOfDay, Transitions) and, when the script adds CONT'D marks
// automatically, of its continued marker, each as written, upper-cased, title-cased and
// lower-cased. Words are the runs between white space and parentheses. Nothing for a null text
// or while no spell-check engine is installed.
void IgnoreCuewiseWordsInSpelling(SVSPText* text, SVDocumentIgnoreWords& ignoreWords);

} // namespace sv
