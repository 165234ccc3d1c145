#pragma once

#include "model/exchange/pdfimport/SVPDFPageLayout.h"

#include <string>
#include <vector>

struct SVPDFTextDoc;

// The running header and footer of a printed screenplay, found by comparing the first (last)
// words of neighbouring pages: words that repeat are the band, and a word whose one changed digit
// grows by one from page to page is the page number, kept with the placeholder in its place.
namespace sv::pdfimport {

// A word of a page read through the text layer: its text and its box in device space. A word the
// list lacks reads as an empty word with a zeroed box.
struct PageWord : SVPDFTextWord {
    bool present = false;
};

// The words of the page's current word list (BuildWordList first), at most limit of them.
std::vector<PageWord> CurrentWords(const SVPDFTextDoc* document, int limit);
PageWord CurrentWord(const SVPDFTextDoc* document, int index);
std::vector<PageWord> WordsOfPage(SVPDFTextDoc* document, int page);

// The words that start a script's content ("INT.", "EXT.", "FADE", …).
bool IsContentStartWord(const std::string& text);

struct Band {
    std::string text;
    // The header's bottom or the footer's top; -1 when there is none.
    double edge = -1;
};

Band FindHeader(SVPDFTextDoc* document, int pageCount);
// titlePage is 0 when there is none.
Band FindFooter(SVPDFTextDoc* document, int pageCount, int titlePage);

// The word with the digit that differs from the reference replaced by the placeholder, when the
// two are of one length and their first difference is a digit of the word one greater than the
// reference's; empty otherwise.
std::string PageNumberWord(const std::string& reference, const std::string& word);

} // namespace sv::pdfimport
