#pragma once

#include "model/find/SVFinder.h"
#include "model/find/SVSpecificGalleyFindReplace.h"

class SVElement;
class SVSPText;

// Steps to the next or previous paragraph of an element (named by its display name) from the
// selection of a script text's display, or searches for a starting text from where its own text
// search stands. An element whose paragraphs may be hidden makes the text show hidden text first.
class SVParagraphFinder : public SVFinder {
public:
    SVParagraphFinder() : mSearch(nullptr) {}

    void FindNext(int direction, SVTextDisplay* display, const std::string& element) override;
    // The starting text, case-sensitive and not as a whole word, in the direction; the search stops
    // at the end (or start) of the text. The element does not restrict where it is found.
    void FindText(int direction, SVTextDisplay* display, const std::string& element, const std::string& text);
    // The text search starts again from the display's selection.
    void Reset() override;

private:
    // The element of the display name in the display's script text, its hidden text shown when
    // the element may hide; null without either.
    static const SVElement* PrepareElement(SVSPText& text, const std::string& element);

    SVSpecificGalleyFindReplace mSearch;
};
