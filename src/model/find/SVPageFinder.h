#pragma once

#include "model/find/SVFinder.h"

#include <string>

class SVMultiPageText;

// Goes to the page of a label (Go) and steps to the page after or before the one in view, in a
// display of a text with pages. The page counted as in view holds the selection when the
// selection is visible, else the middle of the visible area. Going to the page in view moves
// nothing; a label no page carries, or a step past the last or before the first page, shows the
// page-not-found alert and moves nothing. A page found gets the caret at its start.
class SVPageFinder : public SVFinder {
public:
    void GoTo(const std::string& target, SVTextDisplay* display) override;
    void FindNext(int direction, SVTextDisplay* display, const std::string& argument) override;

    // The index of the page whose label is exactly the label; -1 when no page has it.
    static int FindPage(const SVMultiPageText& text, const std::string& label);
    // The text offset where the page starts; -1 for a page the text does not have.
    static int PageStart(const SVMultiPageText& text, int page);
    // The display's text when it has pages; null otherwise or without a display.
    static SVMultiPageText* PagedTextOf(SVTextDisplay* display);

private:
    // The page that holds the position the display is focused on.
    static int PageInView(const SVMultiPageText& text);
    static void ShowPageNotFound(const std::string& label);
};
