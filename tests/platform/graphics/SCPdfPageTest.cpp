/*
 * Draws pages into PDF files in a temporary folder, then reads them back through poppler's
 * command-line tools as sizes, words, fonts and rendered pixels. Drawing sits in an inner scope
 * that ends with Finish, so the context is gone before a tool opens the file. Rendering at 72 dots
 * per inch lets a pixel be checked at the coordinates it was drawn at. The font mapping test
 * writes no file; it swaps a program-wide mapping and has to put it back.
 */
#include "platform/convert/SCFontConversion.h"
#include "platform/graphics/SCPdfGraphicsImp.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "platform/graphics/SCPdfTools.h"
#include "platform/print/SCPrintRecord.h"

#include "core/text/colors/SVColor.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/regions/SVRegion.h"
#include "core/text/formats/SVFontDesc.h"
#include "support/scoped/SVTempFolder.h"

#include <QImage>
#include <QRegularExpression>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

SVFontDesc PageFont(const std::string& name = SVFontSpec::kScriptFontName) {
    SVFontDesc spec;
    spec.SetName(name);
    spec.SetSize(12);
    return spec;
}

// A font mapping the test changes while the program runs.
class ChangingMapping : public SVFontMappingMgr {
public:
    // The table is searched at each call and nothing is remembered here, so an edit to targets
    // shows in the next lookup. A name without an entry maps to itself.
    std::string GetMappedFontName(const std::string& name) override {
        const auto found = targets.find(name);
        return found == targets.end() ? name : found->second;
    }
    std::map<std::string, std::string> targets;
};

// The limits leave room for small colour shifts in rendering. Blank paper does not pass: white has
// green 255, but its red 255 is not below 80.
bool IsGreen(const QImage& image, int x, int y) {
    const QColor colour = image.pixelColor(x, y);
    return colour.green() > 200 && colour.red() < 80 && colour.blue() < 80;
}

} // namespace

// Each page takes its size from its print record through one conversion, and A4 comes out the
// same from Qt's printing and from the PDF context.
TEST(SCPdfPage, PagesTakeTheirSizesFromPrintRecords) {
    SCPrintRecord letter, landscape;
    letter.SetPaper(QPageSize(QPageSize::Letter));
    landscape.SetPageFormat(SCPrintRecord::DefaultPageFormat(QPageSize(QPageSize::A4)));
    QPageLayout turned = *landscape.GetPageFormat();
    turned.setOrientation(QPageLayout::Landscape);
    landscape.SetPageFormat(turned);
    EXPECT_EQ(sv::platform::PageSizeInPoints(letter), QSizeF(612, 792));
    // A4 is 210 by 297 mm, about 595.28 by 841.89 points; the conversion gives whole points, 595
    // by 842, and the landscape turn swaps them.
    EXPECT_EQ(sv::platform::PageSizeInPoints(landscape), QSizeF(842, 595));
    EXPECT_EQ(sv::platform::PageSizeInPoints(SCPrintRecord()), QSizeF(612, 792));

    SVTempFolder folder;
    const std::string path = folder.File("mixed.pdf");
    {
        const QSizeF first = sv::platform::PageSizeInPoints(letter);
        SCPdfGraphicsImp pdf(path, first.width(), first.height());
        ASSERT_TRUE(pdf.IsOpen());
        pdf.DrawText("PAGE ONE", {72, 72}, PageFont(), false);
        const QSizeF second = sv::platform::PageSizeInPoints(landscape);
        pdf.NewPage(second.width(), second.height());
        EXPECT_EQ(pdf.GetBounds(), SVGenericRect<int>(0, 0, 842, 595));
        pdf.DrawText("PAGE TWO", {72, 72}, PageFont(), false);
        pdf.NewPage();
        pdf.DrawText("PAGE THREE", {72, 72}, PageFont(), false);
        ASSERT_TRUE(pdf.Finish());
    }
    const auto sizes = sv::test::PdfPageSizes(path);
    // Stops the test before the indexing below. A failed pdfinfo yields no matching line, so it
    // ends here too, with a count of 0.
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], std::make_pair(612.0, 792.0));
    EXPECT_EQ(sizes[1], std::make_pair(842.0, 595.0));
    EXPECT_EQ(sizes[2], std::make_pair(842.0, 595.0)); // a new page keeps the size before it

    const std::string qtPath = folder.File("qt-a4.pdf");
    {
        QPdfWriter writer(QString::fromStdString(qtPath));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        // Declared after the writer, the painter is destroyed first and ends the painting while
        // its device still exists.
        QPainter painter(&writer);
        painter.drawLine(0, 0, 10, 10);
    }
    const std::string ownPath = folder.File("own-a4.pdf");
    {
        const QSizeF a4 = sv::platform::PageSizeInPoints(QPageSize(QPageSize::A4));
        SCPdfGraphicsImp pdf(ownPath, a4.width(), a4.height());
        // Nothing is drawn, yet the file must hold one page, since its size is read below.
        ASSERT_TRUE(pdf.Finish());
    }
    EXPECT_EQ(sv::test::PdfPageSizes(ownPath), sv::test::PdfPageSizes(qtPath));
    EXPECT_EQ(sv::test::PdfPageSizes(ownPath).front(), std::make_pair(595.0, 842.0));
}

// Text in a rectangle breaks at the engine's paragraph ends ("\r") and inside words longer than
// the rectangle, and stands on its background colour; a watermark stands on its band too. Read
// back with poppler's tools.
TEST(SCPdfPage, TextInRectanglesBreaksAtReturnsAndLongWordsOnItsBackground) {
    SVTempFolder folder;
    const std::string path = folder.File("boxes.pdf");
    SVFontDesc marked = PageFont();
    marked.SetBackgroundColor(SVColor(0, 65535, 0));
    {
        SCPdfGraphicsImp pdf(path, 400, 400);
        ASSERT_TRUE(pdf.IsOpen());
        // 20 characters of 7.2 points fit in 144 points.
        pdf.DrawTextInRect("FADE IN:\rEXT. HARBOUR\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ", {20, 20, 144, 100}, 0, marked,
                           false);
        pdf.DrawRotatedText("DRAFT", {20, 300, 200, 40}, 0, marked, 0);
        ASSERT_TRUE(pdf.Finish());
    }
    std::vector<std::pair<QString, double>> lines; // the words and their tops
    for (const sv::test::PdfWord& word : sv::test::PdfWords(path))
        lines.emplace_back(word.text, word.yMin);
    // The six words of the box come first and the watermark's word may follow, so the count is a
    // lower limit. Index 3 is HARBOUR, left unchecked.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0].first, "FADE");
    EXPECT_EQ(lines[1].first, "IN:");
    EXPECT_EQ(lines[2].first, "EXT.");
    // The 26 letters have no break point: 20 fill the 144 points and the other 6 go to the next
    // line.
    EXPECT_EQ(lines[4].first, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(lines[5].first, "UVWXYZ");
    // Tops are measured downwards from the top of the page, so a smaller value stands higher.
    // Strictly smaller proves separate lines.
    EXPECT_LT(lines[0].second, lines[2].second);
    EXPECT_LT(lines[2].second, lines[4].second);
    EXPECT_LT(lines[4].second, lines[5].second);

    const QImage page = sv::test::RenderPdfPage(path);
    ASSERT_EQ(page.size(), QSize(400, 400));
    EXPECT_TRUE(IsGreen(page, 21, 21)) << "the background behind the first line";
    // "FADE IN:" has 8 characters, 57.6 points, and ends near x 77.6. The box itself runs to 164,
    // so a background filling the whole box would show at 100.
    EXPECT_FALSE(IsGreen(page, 100, 22)) << "no background past the line's end";
    EXPECT_TRUE(IsGreen(page, 30, 310)) << "the watermark's band";
}

// Fonts follow the font mapping as it is now: a changed substitution is applied at once.
TEST(SCPdfPage, AChangedFontMappingIsAppliedAtOnce) {
    auto mapping = std::make_unique<ChangingMapping>();
    // Ownership moves into GetInstance on the next line; this pointer is kept to edit the table
    // and is not to be used once another mapping is installed.
    ChangingMapping* changing = mapping.get();
    SVFontMappingMgr::GetInstance(std::move(mapping));
    changing->targets["Imported Face"] = "DejaVu Sans";
    const std::string before = SCPdfGraphicsImp::FontFileForSpec(PageFont("Imported Face"));
    const QString screenBefore = sv::platform::ToQFont(PageFont("Imported Face"), 1.0).family();
    changing->targets["Imported Face"] = "Liberation Serif";
    const std::string after = SCPdfGraphicsImp::FontFileForSpec(PageFont("Imported Face"));
    const QString screenAfter = sv::platform::ToQFont(PageFont("Imported Face"), 1.0).family();
    // The mapping is shared by the whole program, so it is replaced before the checks; the results
    // were already taken as strings, and later tests do not see the substitution.
    SVFontMappingMgr::GetInstance(std::make_unique<SVFontMappingMgr>()); // as first use makes it
    EXPECT_NE(before.find("DejaVuSans"), std::string::npos) << before;
    EXPECT_NE(after.find("LiberationSerif"), std::string::npos) << after;
    EXPECT_EQ(screenBefore, "DejaVu Sans"); // and on screen
    EXPECT_EQ(screenAfter, "Liberation Serif");
}

// A whole page as page output makes it: script text, a clipped fill, text in other scripts and
// a watermark, read back with poppler's tools.
TEST(SCPdfPage, APageOfScriptTextClipsFallbacksAndAWatermarkReadsBack) {
    SVTempFolder folder;
    const std::string path = folder.File("page.pdf");
    const std::string greek = "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1";
    SVFontDesc watermark = PageFont("Liberation Serif");
    watermark.SetSize(48);
    watermark.SetTextColor(SVColor(52428, 52428, 52428));
    {
        const QSizeF letter = sv::platform::PageSizeInPoints(QPageSize(QPageSize::Letter));
        SCPdfGraphicsImp pdf(path, letter.width(), letter.height());
        ASSERT_TRUE(pdf.IsOpen());
        pdf.DrawRotatedText("DRAFT", {150, 300, 300, 60}, 1, watermark, 45);
        pdf.DrawText("INT. TAVERNA - NIGHT", {108, 72}, PageFont(), false);
        pdf.DrawTextInRect("The sign reads " + greek + ".", {108, 96, 432, 24}, 0, PageFont(), false);
        pdf.SaveState();
        // The clip covers x 108 to 208 and y 500 to 520. The state saved before it brings back the
        // unclipped page; without that, "(MORE)" at y 700 would be cut away.
        pdf.SetClipRegion(SVRegion(SVGenericRect<int>(108, 500, 100, 20)));
        pdf.FillRect({0, 0, 612, 792}, SVColor(0, 65535, 0));
        pdf.RestoreState();
        pdf.DrawText("(MORE)", {300, 700}, PageFont(), false);
        ASSERT_TRUE(pdf.Finish());
    }
    const QString text = sv::test::RunPdfTool("pdftotext", {QString::fromStdString(path), "-"});
    for (const std::string& expected : {std::string("INT. TAVERNA - NIGHT"), "The sign reads " + greek + ".",
                                        std::string("(MORE)")})
        EXPECT_TRUE(text.contains(QString::fromStdString(expected))) << expected << "\n" << text.toStdString();
    // Text extraction breaks the diagonal watermark into pieces; its letters come back in order.
    EXPECT_TRUE(QString(text).remove(QRegularExpression("\\s")).contains("DRAFT")) << text.toStdString();
    const QImage page = sv::test::RenderPdfPage(path);
    ASSERT_EQ(page.size(), QSize(612, 792));
    EXPECT_TRUE(IsGreen(page, 150, 510)) << "inside the clip";
    // The fill was asked for over the whole page, so no green here, 20 points under the clip's
    // lower edge, shows that the clip held.
    EXPECT_FALSE(IsGreen(page, 150, 540)) << "below the clip";
    EXPECT_FALSE(IsGreen(page, 300, 400)) << "the watermark's page";
    // A lower limit, because the Greek text may draw on more than one fallback face.
    EXPECT_GE(sv::test::PdfFontRows(path).size(), 3) << "script font, fallback face and watermark face";
}
