/*
 * Checks the PDF text reader's C-style calls on small PDFs that each test builds in memory,
 * comparing the text, word boxes and page measures they give with expected values. Read, Write,
 * Open, PagesText and AreaText turn raw buffers and status codes into strings and an owning
 * pointer the tests can compare. The layout switches take no document, so they act on every
 * document in the process; the fixture sets them before each test and turns three of them the
 * other way after it. Two tests run pdftotext and qpdf through the shell, so those tools must be
 * installed.
 */
#include "model/exchange/pdfimport/SVPDFText.h"

#include "model/exchange/pdfimport/PdfFixture.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pdftest::Column;
using pdftest::Line;

// Binary mode keeps every byte of a PDF as stored. A file that cannot be opened reads as an empty
// string, with no error of its own.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// an outside tool is started on it.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The returned pointer owns the document and is empty when the open is refused, as the pointer it
// wraps starts out null. Pass a status to see the result code as well.
SVPDFTextDocPtr Open(const std::string& bytes, int* status = nullptr) {
    SVPDFTextDoc* document = nullptr;
    const int result = SVPDFText_OpenMemory(document, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (status)
        *status = result;
    return SVPDFTextDocPtr(document);
}

// A null buffer comes back as "<null>", which keeps a refused request apart from a page whose text
// is empty. The string is cut by the reported length, not at a terminating zero.
std::string PagesText(SVPDFTextDoc* document, int first, int last) {
    std::int64_t length = -1;
    const SVPDFTextBuffer text = SVPDFText_GetText(document, first, last, &length);
    return text ? std::string(text.get(), static_cast<std::size_t>(length)) : std::string("<null>");
}

// The corners are in points from the page's top left, y growing downwards, the same measure as
// Line and Column.
std::string AreaText(SVPDFTextDoc* document, int page, double x1, double y1, double x2, double y2) {
    std::int64_t length = -1;
    const SVPDFTextBuffer text = SVPDFText_GetTextInArea(document, page, &length, x1, y1, x2, y2);
    return text ? std::string(text.get(), static_cast<std::size_t>(length)) : std::string("<null>");
}

class SVPDFTextTest : public ::testing::Test {
protected:
    // The expected strings rest on these settings: columns kept as spaces, no form feed after a
    // page, no slanted words, and a bare "\n" at each line end.
    SVPDFTextTest() {
        SVPDFText_SetSimpleLayout(true);
        SVPDFText_SetPageBreaks(false);
        SVPDFText_SetDiscardDiagonalText(true);
        SVPDFText_ParseConfigLine("textEOL unix");
    }
    // Tests change these switches in their bodies too, so they are set here whatever a test left
    // behind.
    ~SVPDFTextTest() override {
        SVPDFText_SetSimpleLayout(false);
        SVPDFText_SetPageBreaks(true);
        SVPDFText_SetDiscardDiagonalText(false);
    }

    // A scene of a screenplay page in its columns, with a slanted watermark over it.
    static std::vector<pdftest::Page> ScenePages() {
        // Rows left out become blank lines: rows 0 and 2 have one between them. The last upright
        // line is row 9, with its baseline at 72 + 12 * 9 = 180 points, well above the slanted run
        // that starts at 400.
        return {{{Column(0), Line(0), "INT. HOUSE - NIGHT"},
                 {Column(0), Line(2), "Rain on the windows."},
                 {Column(22), Line(4), "ANNA"},
                 {Column(10), Line(5), "Who is there?"},
                 {Column(15), Line(6), "(whispering)"},
                 {Column(10), Line(7), "Show yourself."},
                 {Column(50), Line(9), "CUT TO:"},
                 {200, 400, "DRAFT", true}},
                {{Column(0), Line(0), "EXT. STREET - DAY"}}};
    }
};

// The simple layout keeps the page's columns and blank lines and drops the slanted watermark.
TEST_F(SVPDFTextTest, TheSimpleLayoutKeepsColumnsAndBlankLines) {
    const SVPDFTextDocPtr document = Open(pdftest::WritePdf(ScenePages()));
    ASSERT_TRUE(document);
    EXPECT_EQ(SVPDFText_GetPageCount(document.get()), 2);
    // Each indent is the run's column number, because the leftmost text stands at Column(0):
    // "ANNA" at 108 + 7.2 * 22 = 266.4 points gets 22 spaces.
    const std::string expected = "INT. HOUSE - NIGHT\n"
                                 "\n"
                                 "Rain on the windows.\n"
                                 "\n" +
                                 std::string(22, ' ') + "ANNA\n" + std::string(10, ' ') + "Who is there?\n" +
                                 std::string(15, ' ') + "(whispering)\n" + std::string(10, ' ') + "Show yourself.\n\n" +
                                 std::string(50, ' ') + "CUT TO:\n";
    EXPECT_EQ(PagesText(document.get(), 1, 1), expected);
    // With page breaks each page ends in a form feed; the reading order joins words by one space.
    SVPDFText_SetPageBreaks(true);
    EXPECT_EQ(PagesText(document.get(), 2, 2), "EXT. STREET - DAY\n\f");
    SVPDFText_SetSimpleLayout(false);
    // A last page past the end is cut to the document's two pages, so 2 to 5 gives page 2 alone.
    EXPECT_EQ(PagesText(document.get(), 2, 5), "EXT. STREET - DAY\n\f");
}

// The words and their boxes are those pdftotext finds in the file.
TEST_F(SVPDFTextTest, WordBoxesAreThoseOfPdftotext) {
    const SVTempFolder folder;
    const std::string bytes = pdftest::WritePdf(ScenePages());
    Write(folder.File("scene.pdf"), bytes);
    const std::string html = folder.File("scene.html");
    ASSERT_EQ(std::system(("pdftotext -q -bbox -f 1 -l 1 '" + folder.File("scene.pdf") + "' '" + html + "'").c_str()), 0);
    std::istringstream lines(Read(html));
    struct Box {
        double left, top, right, bottom;
        std::string text;
    };
    std::vector<Box> expected;
    for (std::string line; std::getline(lines, line);) {
        Box box{};
        // The scan takes at most 127 characters, which leaves room for the terminator. Lines that
        // are not word elements fill fewer than five fields and are skipped.
        char text[128] = {};
        if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%127[^<]", &box.left,
                        &box.top, &box.right, &box.bottom, text) == 5) {
            box.text = text;
            expected.push_back(box);
        }
    }
    const SVPDFTextDocPtr document = Open(bytes);
    SVPDFText_BuildWordList(document.get(), 1);
    std::vector<Box> words;
    for (int i = 0; i < SVPDFText_GetWordCount(document.get()); ++i) {
        const SVPDFTextWord* word = SVPDFText_GetWord(document.get(), i);
        Box box{};
        SVPDFText_GetWordBox(word, &box.left, &box.top, &box.right, &box.bottom);
        std::int64_t length = 0;
        const SVPDFTextBuffer text = SVPDFText_GetWordText(word, &length);
        box.text.assign(text.get(), static_cast<std::size_t>(length));
        words.push_back(box);
    }
    // pdftotext keeps the watermark's letters; the word list has dropped them.
    std::vector<Box> upright;
    // 350 lies between the last upright line at 180 and the watermark's letters, which climb from
    // 400 by only some 25 points.
    for (const Box& box : expected)
        if (box.top < 350)
            upright.push_back(box);
    // The loop indexes both lists by the same number, so a difference in size has to end the test
    // here.
    ASSERT_EQ(words.size(), upright.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(words[i].text);
        EXPECT_EQ(words[i].text, upright[i].text);
        EXPECT_NEAR(words[i].left, upright[i].left, 0.01);
        EXPECT_NEAR(words[i].top, upright[i].top, 0.01);
        EXPECT_NEAR(words[i].right, upright[i].right, 0.01);
        EXPECT_NEAR(words[i].bottom, upright[i].bottom, 0.01);
    }
}

// An area holds the words whose centres lie in it, whichever corners are given; pages outside
// the document and indexes outside the word list give nothing.
TEST_F(SVPDFTextTest, AreasPagesAndIndexesOutsideGiveNothing) {
    const SVPDFTextDocPtr document = Open(pdftest::WritePdf(ScenePages()));
    // The area runs from 108 to 132 points. It takes the lines with baselines at 120 and 132,
    // whose centres lie above their baselines, and leaves out the next at 144. The indents still
    // count from the page's columns, not from the area's leftmost word.
    const std::string area = AreaText(document.get(), 1, 0, Line(3), 612, Line(5));
    EXPECT_EQ(area, std::string(22, ' ') + "ANNA\n" + std::string(10, ' ') + "Who is there?\n");
    EXPECT_EQ(AreaText(document.get(), 1, 612, Line(5), 0, Line(3)), area);
    for (const int page : {0, 3}) {
        // Starting from 7 shows that the call itself sets the length to zero.
        std::int64_t length = 7;
        EXPECT_FALSE(SVPDFText_GetTextInArea(document.get(), page, &length, 0, 0, 612, 792));
        EXPECT_EQ(length, 0);
    }
    SVPDFText_BuildWordList(document.get(), 1);
    const int count = SVPDFText_GetWordCount(document.get());
    EXPECT_GT(count, 0);
    EXPECT_FALSE(SVPDFText_GetWord(document.get(), -1));
    EXPECT_FALSE(SVPDFText_GetWord(document.get(), count));
    EXPECT_TRUE(SVPDFText_GetWord(document.get(), count - 1));
    // An area in user space: the first line alone.
    SVPDFText_BuildWordListInArea(document.get(), 1, 0, 792 - Line(0) + 8, 612, 792 - Line(0) - 2);
    // User space measures y up from the foot of the page, so the first baseline is at 792 - 72 =
    // 720 and the area spans 718 to 728. The four words are "INT.", "HOUSE", "-" and "NIGHT".
    EXPECT_EQ(SVPDFText_GetWordCount(document.get()), 4);
    EXPECT_EQ(SVPDFText_GetPageBoxX2(document.get(), 1, "CROP"), 612);
    EXPECT_EQ(SVPDFText_GetPageBoxY2(document.get(), 2, "media"), 792);
    // Box names are accepted in upper or lower case; an unknown name or a page outside the
    // document measures 0.
    EXPECT_EQ(SVPDFText_GetPageBoxY2(document.get(), 2, "paper"), 0);
    EXPECT_EQ(SVPDFText_GetPageBoxY2(document.get(), 3, "media"), 0);
    EXPECT_EQ(SVPDFText_GetPageCount(nullptr), -1);
}

// Questions about one page lay it out once; a new layout mode lays it out again.
TEST_F(SVPDFTextTest, OnePageIsLaidOutOnceUntilTheModeChanges) {
    const SVPDFTextDocPtr document = Open(pdftest::WritePdf(ScenePages()));
    PagesText(document.get(), 1, 1);
    SVPDFText_BuildWordList(document.get(), 1);
    AreaText(document.get(), 1, 0, 0, 612, 792);
    EXPECT_EQ(SVPDFText_GetLayoutCount(document.get()), 1);
    SVPDFText_SetDiscardDiagonalText(false);
    SVPDFText_BuildWordList(document.get(), 1);
    // Dropping slanted words or keeping them works on the layout already made, so this switch does
    // not raise the count; the simple layout switch below does.
    EXPECT_EQ(SVPDFText_GetLayoutCount(document.get()), 1);
    SVPDFText_SetSimpleLayout(false);
    SVPDFText_BuildWordList(document.get(), 1);
    EXPECT_EQ(SVPDFText_GetLayoutCount(document.get()), 2);
}

// A file that needs a password is refused with 4; one that forbids copying opens but gives no
// text; bytes that are no PDF are refused.
TEST_F(SVPDFTextTest, EncryptionAndTheCopyPermissionAreHonoured) {
    const SVTempFolder folder;
    const std::string plain = folder.File("plain.pdf");
    Write(plain, pdftest::WritePdf(ScenePages()));
    const std::string locked = folder.File("locked.pdf");
    const std::string noCopy = folder.File("nocopy.pdf");
    ASSERT_EQ(std::system(("qpdf --encrypt secret owner 256 -- '" + plain + "' '" + locked + "'").c_str()), 0);
    // The empty user password lets the file open without one, so only the ban on extracting text
    // is put to the test.
    ASSERT_EQ(std::system(("qpdf --encrypt '' owner 256 --extract=n -- '" + plain + "' '" + noCopy + "'").c_str()), 0);
    int status = 0;
    EXPECT_FALSE(Open(Read(locked), &status));
    EXPECT_EQ(status, kPDFTextErrorEncrypted);
    SVPDFTextDoc* fromFile = nullptr;
    EXPECT_EQ(SVPDFText_OpenFile(fromFile, locked), kPDFTextErrorEncrypted);
    EXPECT_FALSE(fromFile);
    const SVPDFTextDocPtr document = Open(Read(noCopy), &status);
    ASSERT_TRUE(document);
    EXPECT_FALSE(SVPDFText_CanCopy(document.get()));
    EXPECT_EQ(PagesText(document.get(), 1, 1), "<null>");
    SVPDFText_BuildWordList(document.get(), 1);
    // The ban covers the word list as well as the page text: the list is built but stays empty.
    EXPECT_EQ(SVPDFText_GetWordCount(document.get()), 0);
    EXPECT_FALSE(Open("%PDF-1.4 nothing else", &status));
    EXPECT_NE(status, 0);
    EXPECT_FALSE(Open(std::string(), &status));
}

} // namespace
