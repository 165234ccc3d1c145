#pragma once

#include "model/find/SVFinder.h"

class SVSPText;
class SVStyleSheetID;

// Goes to the scene of a number (Go) and steps to the next or previous scene heading from the
// selection of a script text's display; the found paragraph is selected whole and brought into
// view. A step past the last or before the first heading beeps the not-found alert and moves
// nothing; an unknown scene number moves nothing.
class SVSceneFinder : public SVFinder {
public:
    void GoTo(const std::string& target, SVTextDisplay* display) override;
    void FindNext(int direction, SVTextDisplay* display, const std::string& argument) override;

    // A scene number as it is compared: cut before its last ".".
    static std::string ComparedNumber(const std::string& number);
    // Activates the display and selects the paragraph that holds the offset, scrolled into view
    // as a found place.
    static void SelectParagraph(SVTextDisplay& display, int offset);
    // Selects the next (after the selection's start) or previous (before it) paragraph of the
    // style; the not-found alert when there is none.
    static void StepToStyle(SVTextDisplay& display, SVSPText& text, const SVStyleSheetID& style, int direction);
};
