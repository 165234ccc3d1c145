/*
 * Opens PDF documents through the loaded library and hands out their text, words and page boxes.
 * Pages count from 1 here and from 0 in the library, so each call to it subtracts one. A handle
 * keeps the layout of one page, which LaidOutPage reuses or replaces, and beside it a word list
 * that has to be built before words are counted or fetched. The options are shared by all
 * documents of the process. Failures come back as null, 0, −1 or an error code, and running out of
 * memory while opening or building text and lists is caught here.
 */
#include "model/exchange/pdfimport/SVPDFText.h"

#include "model/exchange/pdfimport/SVPDFLibrary.h"
#include "model/exchange/pdfimport/SVPDFPageLayout.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <utility>
#include <vector>

// The handle: the bytes the library reads in place, the library's document, and the one page
// laid out last with the current word list.
struct SVPDFTextDoc {
    // Must stay declared before pdf: members are destroyed in reverse order, so the library's
    // document goes before the bytes it reads. Stays empty for a document opened from a path.
    std::vector<char> bytes;
    std::unique_ptr<SVPDFLibraryDocument> pdf;
    // 0 matches no page, since pages count from 1.
    int laidOutPage = 0;
    int layoutMode = -1;
    std::optional<SVPDFPageLayout> layout;
    // Holds copies, either of the whole page or of one area, so the layout stays complete for
    // reuse. Pointers from SVPDFText_GetWord point into it and end with the next change of the
    // list.
    std::vector<SVPDFTextWord> wordList;
    int layouts = 0;
};

namespace {

// At most this many words of a page are kept: a hostile file cannot make the layout unbounded.
constexpr std::size_t kMaxWordsPerPage = 100000;

struct TextOptions {
    int layoutMode = kPDFTextReadingOrder;
    bool discardDiagonal = false;
    bool pageBreaks = true;
    std::string lineEnd = "\n";
};

// One instance, made on first use. A setter called for one document therefore affects the others
// too, and nothing here locks it.
TextOptions& Options() {
    static TextOptions options;
    return options;
}

SVPDFTextBuffer CopyOut(const std::string& text, std::int64_t* length) {
    // The extra byte takes the terminating zero, which the reported length leaves out. Allocation
    // does not throw, so failure arrives as a null buffer with length 0.
    SVPDFTextBuffer buffer(new (std::nothrow) char[text.size() + 1]);
    if (!buffer) {
        if (length)
            *length = 0;
        return buffer;
    }
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    if (length)
        *length = static_cast<std::int64_t>(text.size());
    return buffer;
}

// Changes ASCII letters only, whatever the locale, and leaves the bytes of multibyte characters as
// they are.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Empty for a missing document, a page out of range, an unknown box name or a box the library does
// not give; the callers turn all of these into 0. Names match in any mix of case.
std::optional<SVPDFLibraryRect> PageBox(const SVPDFTextDoc* document, int page, const std::string& name) {
    if (!document || !document->pdf || page < 1 || page > document->pdf->Pages())
        return std::nullopt;
    static const std::pair<const char*, SVPDFLibraryBox> kBoxes[] = {
        {"media", SVPDFLibraryBox::Media}, {"crop", SVPDFLibraryBox::Crop}, {"bleed", SVPDFLibraryBox::Bleed},
        {"trim", SVPDFLibraryBox::Trim},   {"art", SVPDFLibraryBox::Art}};
    const std::string lower = Lower(name);
    for (const auto& [boxName, box] : kBoxes) {
        if (lower != boxName)
            continue;
        SVPDFLibraryRect rect;
        if (!document->pdf->PageRect(page - 1, box, rect))
            return std::nullopt;
        return rect;
    }
    return std::nullopt;
}

std::vector<SVPDFTextWord> ReadWords(const std::vector<SVPDFLibraryWord>& boxes, bool discardDiagonal) {
    std::vector<SVPDFTextWord> words;
    words.reserve(std::min(boxes.size(), kMaxWordsPerPage));
    for (const SVPDFLibraryWord& box : boxes) {
        // Counts the words kept, so empty or slanted ones that were skipped do not use up the
        // limit.
        if (words.size() == kMaxWordsPerPage)
            break;
        if (box.text.empty())
            continue;
        // Slanted text: the library turns its words a quarter (rotation 1 to 3), and a word's
        // letters climb or fall along it (their feet: letters of other sizes on one baseline
        // stand level).
        if (discardDiagonal && (box.rotation != 0 || SVPDFPageLayout::IsDiagonal(box.glyphBottoms, box.glyphHeight)))
            continue;
        SVPDFTextWord word;
        word.text = box.text;
        word.left = box.box.left;
        word.top = box.box.top;
        word.right = box.box.right;
        word.bottom = box.box.bottom;
        word.fontSize = box.fontSize;
        words.push_back(std::move(word));
    }
    return words;
}

// The page laid out with the current options, laid out again only when the page or the layout
// options change.
const SVPDFPageLayout* LaidOutPage(SVPDFTextDoc* document, int page) {
    // The copy permission is checked here, so text and word lists are both refused without it. It
    // also covers a null document, which makes the access to pdf that follows possible. A refusal
    // at this point leaves the earlier layout and word list in place.
    if (!SVPDFText_CanCopy(document) || page < 1 || page > document->pdf->Pages())
        return nullptr;
    const TextOptions& options = Options();
    // Only a new page or a new layout mode lays the page out again.
    if (document->layout && document->laidOutPage == page && document->layoutMode == options.layoutMode)
        return &*document->layout;
    // The old state goes before the page is read, so a failed read leaves no layout and no words
    // of another page. Fetching the text of a different page therefore also empties a word list
    // built earlier.
    document->wordList.clear();
    document->layout.reset();
    document->laidOutPage = 0;
    std::vector<SVPDFLibraryWord> boxes;
    if (!document->pdf->PageWords(page - 1, options.discardDiagonal, boxes))
        return nullptr;
    document->layout.emplace(ReadWords(boxes, options.discardDiagonal));
    // Noted only once the layout exists; if building it throws, the handle still says that no page
    // is laid out.
    document->laidOutPage = page;
    document->layoutMode = options.layoutMode;
    ++document->layouts;
    return &*document->layout;
}

// The loader receives the new handle so that it can store bytes in it before the library reads
// them. Until release the handle belongs to made, so each early return frees it and leaves
// document null. On success the caller owns it and ends it with SVPDFText_Close.
int Open(SVPDFTextDoc*& document,
         const std::function<std::unique_ptr<SVPDFLibraryDocument>(const SVPDFLibrary&, SVPDFTextDoc&)>& load) {
    document = nullptr;
    const SVPDFLibrary* library = SVPDFLibraryLoaded();
    if (!library)
        return kPDFTextErrorOpen;
    try {
        auto made = std::make_unique<SVPDFTextDoc>();
        made->pdf = load(*library, *made);
        if (!made->pdf)
            return kPDFTextErrorOpen;
        // The library did load the document, but a locked one is dropped and reported with its own
        // code.
        if (made->pdf->IsLocked())
            return kPDFTextErrorEncrypted;
        document = made.release();
        return 0;
    } catch (const std::bad_alloc&) {
        return kPDFTextErrorMemory;
    }
}

} // namespace

// Matches the array new in CopyOut; plain delete or free would not.
void SVPDFText_Free(char* buffer) { delete[] buffer; }

// The layout mode is part of the test for reusing a page, so a change takes effect at the next
// request even for the page already laid out.
void SVPDFText_SetSimpleLayout(bool simple) {
    Options().layoutMode = simple ? kPDFTextSimpleLayout : kPDFTextReadingOrder;
}

int SVPDFText_GetLayoutMode() { return Options().layoutMode; }

void SVPDFText_SetDiscardDiagonalText(bool discard) { Options().discardDiagonal = discard; }

void SVPDFText_SetPageBreaks(bool pageBreaks) { Options().pageBreaks = pageBreaks; }

// The line must match an entry exactly, including case and spacing. Anything else returns false
// and leaves the options unchanged.
bool SVPDFText_ParseConfigLine(const std::string& line) {
    static const std::pair<const char*, const char*> kLineEnds[] = {
        {"textEOL unix", "\n"}, {"textEOL dos", "\r\n"}, {"textEOL mac", "\r"}};
    for (const auto& [text, lineEnd] : kLineEnds) {
        if (line == text) {
            Options().lineEnd = lineEnd;
            return true;
        }
    }
    return false;
}

// Only tests the name and stores nothing; the text is passed on in UTF-8 as it stands.
bool SVPDFText_SetTextEncoding(const std::string& name) { return Lower(name) == "utf-8"; }

int SVPDFText_OpenFile(SVPDFTextDoc*& document, const std::string& path) {
    return Open(document, [&path](const SVPDFLibrary& library, SVPDFTextDoc&) { return library.LoadFile(path); });
}

int SVPDFText_OpenMemory(SVPDFTextDoc*& document, const char* bytes, std::int64_t length) {
    // The library takes the length as an int, so longer input is refused rather than cut by the
    // cast. Open is not reached on this path, so document is cleared here.
    if (!bytes || length <= 0 || length > std::numeric_limits<int>::max()) {
        document = nullptr;
        return kPDFTextErrorOpen;
    }
    return Open(document, [bytes, length](const SVPDFLibrary& library, SVPDFTextDoc& made) {
        // Copied first and then loaded from the copy, so the caller's buffer need not outlive this
        // call.
        made.bytes.assign(bytes, bytes + length);
        return library.LoadData(made.bytes.data(), static_cast<int>(made.bytes.size()));
    });
}

void SVPDFText_Close(SVPDFTextDoc* document) { delete document; }

// A missing document gives −1, which keeps it apart from a document with 0 pages.
int SVPDFText_GetPageCount(const SVPDFTextDoc* document) {
    return document && document->pdf ? document->pdf->Pages() : -1;
}

double SVPDFText_GetPageBoxX2(const SVPDFTextDoc* document, int page, const std::string& box) {
    const std::optional<SVPDFLibraryRect> rect = PageBox(document, page, box);
    return rect ? rect->right : 0;
}

// The bottom is the box's greater y: the page height subtracts the top from it, and the area
// conversion below measures down from it.
double SVPDFText_GetPageBoxY2(const SVPDFTextDoc* document, int page, const std::string& box) {
    const std::optional<SVPDFLibraryRect> rect = PageBox(document, page, box);
    return rect ? rect->bottom : 0;
}

double SVPDFText_GetPageWidth(const SVPDFTextDoc* document, int page) {
    const std::optional<SVPDFLibraryRect> rect = PageBox(document, page, "crop");
    return rect ? rect->right - rect->left : 0;
}

double SVPDFText_GetPageHeight(const SVPDFTextDoc* document, int page) {
    const std::optional<SVPDFLibraryRect> rect = PageBox(document, page, "crop");
    return rect ? rect->bottom - rect->top : 0;
}

bool SVPDFText_CanCopy(const SVPDFTextDoc* document) {
    return document && document->pdf && document->pdf->CanCopy();
}

// A last page before the first, or past the end, means the document's last page. With 10 pages, 0
// and 0 give pages 1 to 10, and 3 and 2 give pages 3 to 10. A first page of 12 gives an empty
// text, not a null buffer.
SVPDFTextBuffer SVPDFText_GetText(SVPDFTextDoc* document, int first, int last, std::int64_t* length) {
    if (length)
        *length = 0;
    if (!SVPDFText_CanCopy(document))
        return nullptr;
    try {
        const int count = document->pdf->Pages();
        first = std::max(first, 1);
        if (last >= count || last < first)
            last = count;
        const TextOptions& options = Options();
        std::string text;
        for (int page = first; page <= last; ++page) {
            if (const SVPDFPageLayout* layout = LaidOutPage(document, page))
                text += layout->Text(options.layoutMode == kPDFTextSimpleLayout, options.lineEnd);
            // Added even when the page could not be laid out, so the number of breaks still equals
            // the number of pages asked for.
            if (options.pageBreaks)
                text += '\f';
        }
        return CopyOut(text, length);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

SVPDFTextBuffer SVPDFText_GetTextInArea(SVPDFTextDoc* document, int page, std::int64_t* length, double x1,
                                        double y1, double x2, double y2) {
    if (length)
        *length = 0;
    try {
        const SVPDFPageLayout* layout = LaidOutPage(document, page);
        if (!layout)
            return nullptr;
        // The corners may come in any order. They are compared with the word boxes as given,
        // without the conversion SVPDFText_BuildWordListInArea makes.
        const SVPDFTextArea area{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        const TextOptions& options = Options();
        return CopyOut(layout->Text(options.layoutMode == kPDFTextSimpleLayout, options.lineEnd, &area), length);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Usually cheap to repeat for one page, as the layout is reused and only the words are copied
// again. When the page is refused, the list stays as LaidOutPage left it.
void SVPDFText_BuildWordList(SVPDFTextDoc* document, int page) {
    try {
        const SVPDFPageLayout* layout = LaidOutPage(document, page);
        if (!layout)
            return;
        document->wordList = layout->Words();
    } catch (const std::bad_alloc&) {
        // The document cannot be null here, because LaidOutPage turns a null one away before
        // anything is allocated.
        document->wordList.clear();
    }
}

void SVPDFText_BuildWordListInArea(SVPDFTextDoc* document, int page, double x1, double y1, double x2, double y2) {
    try {
        const SVPDFPageLayout* layout = LaidOutPage(document, page);
        if (!layout)
            return;
        // User space to the crop box's device space.
        SVPDFLibraryRect crop;
        if (!document->pdf->PageRect(page - 1, SVPDFLibraryBox::Crop, crop))
            crop = SVPDFLibraryRect();
        const auto deviceX = [&crop](double x) { return x - crop.left; };
        // User space counts y upwards and the word boxes count it downwards. With a crop bottom of
        // 792, y 700 becomes 92. The flip swaps which corner is upper, so the corners are put in
        // order only after it.
        const auto deviceY = [&crop](double y) { return crop.bottom - y; };
        const SVPDFTextArea area{std::min(deviceX(x1), deviceX(x2)), std::min(deviceY(y1), deviceY(y2)),
                                 std::max(deviceX(x1), deviceX(x2)), std::max(deviceY(y1), deviceY(y2))};
        // Filled separately and moved in at the end. WordsIn returns rising indexes, so the words
        // keep their page order.
        std::vector<SVPDFTextWord> words;
        for (const int index : layout->WordsIn(area))
            words.push_back(layout->Words()[static_cast<std::size_t>(index)]);
        document->wordList = std::move(words);
    } catch (const std::bad_alloc&) {
        document->wordList.clear();
    }
}

int SVPDFText_GetWordCount(const SVPDFTextDoc* document) {
    return document ? static_cast<int>(document->wordList.size()) : 0;
}

// An index outside the list gives null, which CurrentWord relies on to report a missing word.
const SVPDFTextWord* SVPDFText_GetWord(const SVPDFTextDoc* document, int index) {
    if (!document || index < 0 || index >= static_cast<int>(document->wordList.size()))
        return nullptr;
    return &document->wordList[static_cast<std::size_t>(index)];
}

SVPDFTextBuffer SVPDFText_GetWordText(const SVPDFTextWord* word, std::int64_t* length) {
    if (length)
        *length = 0;
    if (!word)
        return nullptr;
    try {
        return CopyOut(word->text, length);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Each output may be null and is then skipped. A null word leaves the outputs untouched, so
// callers should set them beforehand.
void SVPDFText_GetWordBox(const SVPDFTextWord* word, double* left, double* top, double* right, double* bottom) {
    if (!word)
        return;
    if (left)
        *left = word->left;
    if (top)
        *top = word->top;
    if (right)
        *right = word->right;
    if (bottom)
        *bottom = word->bottom;
}

// Grows only when a page is really laid out, so asking twice for the same page in the same mode
// adds one, not two.
int SVPDFText_GetLayoutCount(const SVPDFTextDoc* document) { return document ? document->layouts : 0; }
