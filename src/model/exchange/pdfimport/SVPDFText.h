#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The text of PDF files, through the PDF library behind an opaque handle: page count, page boxes
// and permissions, the text of a page or of an area of a page laid out as the options say, and
// the words of a page with their boxes. Coordinates are points from the top-left corner of the
// page's crop box, y downwards ("device space"), unless an operation says user space (PDF
// points, origin at the bottom left, y upwards). One laid-out page is kept per document, so that
// repeated questions about one page cost one layout. Nothing here throws: failures give the
// empty result of the operation. Main thread only.

struct SVPDFTextDoc;
struct SVPDFTextWord;

// Text buffers handed out; SVPDFText_Free releases them (the deleter of SVPDFTextBuffer).
void SVPDFText_Free(char* buffer);
struct SVPDFTextFree {
    void operator()(char* buffer) const { SVPDFText_Free(buffer); }
};
using SVPDFTextBuffer = std::unique_ptr<char[], SVPDFTextFree>;

// ---- process-wide text options (set before documents are opened) ----

// Layout modes of the options.
constexpr int kPDFTextReadingOrder = 0;
constexpr int kPDFTextSimpleLayout = 2;

// Simple layout (columns kept with spaces, blank lines kept) when set, else reading order
// (words of a line joined by single spaces).
void SVPDFText_SetSimpleLayout(bool simple);
int SVPDFText_GetLayoutMode();
// Words whose characters climb or fall (a slanted watermark) are left out when set.
void SVPDFText_SetDiscardDiagonalText(bool discard);
// A form feed ends each page of SVPDFText_GetText when set.
void SVPDFText_SetPageBreaks(bool pageBreaks);
// One configuration line; "textEOL unix", "textEOL dos" and "textEOL mac" choose the line end.
// False for a line that is not understood (nothing changes).
bool SVPDFText_ParseConfigLine(const std::string& line);
// The text encoding by name; only "UTF-8" is produced. False (nothing changes) for another.
bool SVPDFText_SetTextEncoding(const std::string& name);

// ---- documents ----

// Error codes of the open operations besides the library's own failure (1).
constexpr int kPDFTextErrorOpen = 1;
constexpr int kPDFTextErrorEncrypted = 4;
constexpr int kPDFTextErrorMemory = 1002;

// 0 and the handle, or an error code and null. The memory open keeps its own copy of the bytes.
int SVPDFText_OpenFile(SVPDFTextDoc*& document, const std::string& path);
int SVPDFText_OpenMemory(SVPDFTextDoc*& document, const char* bytes, std::int64_t length);
void SVPDFText_Close(SVPDFTextDoc* document);
struct SVPDFTextClose {
    void operator()(SVPDFTextDoc* document) const { SVPDFText_Close(document); }
};
using SVPDFTextDocPtr = std::unique_ptr<SVPDFTextDoc, SVPDFTextClose>;

// -1 for a null handle.
int SVPDFText_GetPageCount(const SVPDFTextDoc* document);
// The x2 (y2) value in user space of the named box ("media", "crop", "bleed", "trim", "art", in
// any case) of a page; 0 for an unknown name, a null handle or a page outside 1 … page count.
double SVPDFText_GetPageBoxX2(const SVPDFTextDoc* document, int page, const std::string& box);
double SVPDFText_GetPageBoxY2(const SVPDFTextDoc* document, int page, const std::string& box);
// The width of the page's crop box; 0 for a bad page.
double SVPDFText_GetPageWidth(const SVPDFTextDoc* document, int page);
double SVPDFText_GetPageHeight(const SVPDFTextDoc* document, int page);
// Whether the document allows its text to be copied; every text operation asks it first.
bool SVPDFText_CanCopy(const SVPDFTextDoc* document);

// The text of the pages first … last (clamped to the document), null when copying is not
// allowed.
SVPDFTextBuffer SVPDFText_GetText(SVPDFTextDoc* document, int first, int last, std::int64_t* length);
// The text of the words whose box centre lies inside the area (device space; the corners in
// either order) of one page; null for a page outside the document or when copying is not
// allowed.
SVPDFTextBuffer SVPDFText_GetTextInArea(SVPDFTextDoc* document, int page, std::int64_t* length, double x1,
                                        double y1, double x2, double y2);

// The current word list: the words of a whole page, or of an area given in user space.
void SVPDFText_BuildWordList(SVPDFTextDoc* document, int page);
void SVPDFText_BuildWordListInArea(SVPDFTextDoc* document, int page, double x1, double y1, double x2, double y2);
int SVPDFText_GetWordCount(const SVPDFTextDoc* document);
// Null for an index outside the current list. A word lives until the list is replaced, another
// page is laid out or the document is closed.
const SVPDFTextWord* SVPDFText_GetWord(const SVPDFTextDoc* document, int index);
// The word's text in UTF-8; null for a null word.
SVPDFTextBuffer SVPDFText_GetWordText(const SVPDFTextWord* word, std::int64_t* length);
// The word's box in device space; a null word leaves the outputs as they are.
void SVPDFText_GetWordBox(const SVPDFTextWord* word, double* left, double* top, double* right, double* bottom);

// How many times the document had a page laid out (a measure of the cache's work).
int SVPDFText_GetLayoutCount(const SVPDFTextDoc* document);
