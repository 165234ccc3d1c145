// The engine's records come before any Qt header: Qt's keyword macros would rename their fields.
#include "galley/glue/gal_context.h"
#include "galley/support/GalleyFontDocument.h"

#include "platform/graphics/SCPdfGraphicsImp.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "platform/graphics/SCPdfTools.h"
#include "platform/graphics/SCTestGlyphs.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "support/scoped/SVTempFolder.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

namespace {

SVFontDesc ScriptFont(std::uint64_t style = 0) {
    SVFontDesc spec;
    spec.SetName(SVFontSpec::kScriptFontName);
    spec.SetSize(12);
    spec.SetStyle(style);
    return spec;
}

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "failed: " + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(SCPdfOutput, ThePdfContextWritesFindableTextInTheRegularScriptFont) {
    SVTempFolder folder;
    const std::string path = folder.File("page.pdf");
    EXPECT_EQ(SCPdfGraphicsImp::FontFileForSpec(ScriptFont()), sv::test::kCourierPrimeRegular);
    {
        SCPdfGraphicsImp pdf(path, 612, 792);
        ASSERT_TRUE(pdf.IsOpen());
        pdf.DrawText("INT. KITCHEN - NIGHT", {72, 72}, ScriptFont(), false);
        pdf.DrawTextInRect("Sarah pours the coffee and waits.", {72, 100, 468, 40}, 0, ScriptFont(), false);
        pdf.DrawRect({72, 160, 100, 20}, SVPen(1, 1, SVColor(), 0), SVBrush(SVColor(65535, 0, 0), 0));
        // Advances come from the font's own units: Courier Prime is 600 units of 1000 wide.
        EXPECT_EQ(pdf.MeasureText("0123456789", ScriptFont()).width, 72);
        // 4 × 7.2 points.
        EXPECT_EQ(pdf.TruncateText("A heading far too long", 30, ScriptFont(), 0), "A h\xE2\x80\xA6");
        ASSERT_TRUE(pdf.Finish());
    }
    const QString text = RunTool("pdftotext", {QString::fromStdString(path), "-"});
    EXPECT_TRUE(text.contains("INT. KITCHEN - NIGHT")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sarah pours the coffee and waits.")) << text.toStdString();
    const QString fonts = RunTool("pdffonts", {QString::fromStdString(path)});
    const QStringList rows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 1) << fonts.toStdString();
    EXPECT_TRUE(rows[0].contains("+Courier Prime")) << fonts.toStdString(); // a named subset
    EXPECT_TRUE(rows[0].contains(" yes yes ")) << fonts.toStdString();     // embedded, subset
}

TEST(SCPdfOutput, TextPrintedThroughQtCarriesItsCharactersToo) {
    SVTempFolder folder;
    const QString path = QString::fromStdString(folder.File("qt.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setResolution(72);
        QPainter painter(&writer);
        SCGraphicsImp graphics(&painter, QRectF(0, 0, 612, 792));
        graphics.DrawText("FADE IN:", {72, 72}, ScriptFont(), false);
        graphics.DrawTextInRect("A quiet street at dawn.", {72, 100, 468, 40}, 0, ScriptFont(), false);
    }
    const QString text = RunTool("pdftotext", {path, "-"});
    EXPECT_TRUE(text.contains("FADE IN:")) << text.toStdString();
    EXPECT_TRUE(text.contains("A quiet street at dawn.")) << text.toStdString();
    const QString fonts = RunTool("pdffonts", {path});
    EXPECT_EQ(fonts.split('\n', Qt::SkipEmptyParts).size(), 3) << fonts.toStdString(); // one embedded font
}

// Glyph runs drawn through Qt take the font database's face of the file, so Qt-printed PDFs keep
// their text.
TEST(SCPdfOutput, AGlyphRunPrintedThroughQtReadsBack) {
    SVTempFolder folder;
    const QString path = QString::fromStdString(folder.File("qt-glyphs.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setResolution(72);
        QPainter painter(&writer);
        SCGraphicsImp graphics(&painter, QRectF(0, 0, 612, 792));
        graphics.DrawGlyphRun(sv::test::ScriptGlyphs("CUT TO:", 72, 72, 12, 7.2));
    }
    const QString text = RunTool("pdftotext", {path, "-"});
    EXPECT_TRUE(text.contains("CUT TO:")) << text.toStdString();
}

TEST(SCPdfOutput, APathThatCannotBeWrittenGivesAClosedContext) {
    SCPdfGraphicsImp pdf("/no/such/folder/out.pdf", 612, 792);
    EXPECT_FALSE(pdf.IsOpen());
    EXPECT_FALSE(pdf.CanDraw());
    pdf.DrawText("nothing", {0, 0}, ScriptFont(), false);
    EXPECT_EQ(pdf.MeasureText("nothing", ScriptFont()), SVGenericDimension<int>());
    EXPECT_FALSE(pdf.Finish());
}

TEST(SCPdfOutput, AGlyphRunEmbedsItsFontAndItsTextReadsBack) {
    SVTempFolder folder;
    const std::string path = folder.File("glyphs.pdf");
    {
        SCPdfGraphicsImp pdf(path, 612, 792);
        ASSERT_TRUE(pdf.IsOpen());
        pdf.DrawGlyphRun(sv::test::ScriptGlyphs("EXT. PIER", 72, 72, 12, 7));
        // A cluster of two glyphs and text before the first cluster still map onto the text.
        SVGlyphRun clustered = sv::test::ScriptGlyphs("xOK", 72, 100, 12, 7);
        clustered.glyphs.erase(clustered.glyphs.begin());
        clustered.positions.erase(clustered.positions.begin());
        clustered.clusterStarts = {1, 1};
        pdf.DrawGlyphRun(clustered);
        // A right-to-left run: glyphs in visual order, clusters backwards through the text.
        SVGlyphRun backwards = sv::test::ScriptGlyphs("cba", 72, 130, 12, 7);
        backwards.text = "abc";
        backwards.clusterStarts = {2, 1, 0};
        backwards.rightToLeft = true;
        pdf.DrawGlyphRun(backwards);
        ASSERT_TRUE(pdf.Finish());
    }
    const QString text = RunTool("pdftotext", {QString::fromStdString(path), "-"});
    EXPECT_TRUE(text.contains("EXT. PIER")) << text.toStdString();
    EXPECT_TRUE(text.contains("OK")) << text.toStdString();
    const QString fonts = RunTool("pdffonts", {QString::fromStdString(path)});
    EXPECT_TRUE(fonts.contains("+CourierPrime") || fonts.contains("+Courier Prime")) << fonts.toStdString();
}

// A line of the text engine, laid out and drawn through its default draw procedure.
TEST(SCPdfOutput, AnEngineLineIsWrittenInTheScriptFont) {
    SVTempFolder folder;
    const std::string path = folder.File("line.pdf");
    {
        GalleyFontDocument doc(u"Courier Scrivora", 12, u"INT. LIGHTHOUSE - NIGHT\r");
        auto pdf = std::make_shared<SCPdfGraphicsImp>(path, 612, 792);
        ASSERT_TRUE(pdf->IsOpen());
        gal_context context(std::make_shared<SVGraphics>(pdf));
        doc.draw(&context, 3, co_ordinate{72, 108});
        ASSERT_TRUE(pdf->Finish());
    }
    const QString text = RunTool("pdftotext", {QString::fromStdString(path), "-"});
    EXPECT_TRUE(text.contains("INT. LIGHTHOUSE - NIGHT")) << text.toStdString();
    const QString fonts = RunTool("pdffonts", {QString::fromStdString(path)});
    const QStringList rows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 1) << fonts.toStdString();
    EXPECT_TRUE(rows[0].contains("+CourierPrime") || rows[0].contains("+Courier Prime")) << fonts.toStdString();
    EXPECT_TRUE(rows[0].contains(" yes yes ")) << fonts.toStdString(); // embedded, subset
}

// Text extraction and viewers place glyphs by the widths the file gives its fonts: those must be
// the widths the glyphs were placed with, for text the context lays out and for the engine's
// glyph runs (placed 7.2 points apart), to a twentieth of a point over sixty characters.
TEST(SCPdfOutput, TheWidthsInTheFileAreTheOnesGlyphsArePlacedWith) {
    SVTempFolder folder;
    const std::string path = folder.File("widths.pdf");
    const std::string sixty(60, 'M');
    double laidOut = 0;
    {
        SCPdfGraphicsImp pdf(path, 612, 792);
        ASSERT_TRUE(pdf.IsOpen());
        laidOut = pdf.MeasureTextWidth(sixty, ScriptFont());
        pdf.DrawText(sixty, {72, 72}, ScriptFont(), false);
        pdf.DrawGlyphRun(sv::test::ScriptGlyphs(std::string(60, 'W'), 72, 200, 12, 7.2));
        SVFontDesc serif = ScriptFont();
        serif.SetName("Liberation Serif");
        pdf.DrawText("Proportional", {72, 300}, serif, false);
        ASSERT_TRUE(pdf.Finish());
    }
    const std::vector<sv::test::PdfWord> words = sv::test::PdfWords(path);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_NEAR(words[0].xMin, 72, 0.05);
    EXPECT_NEAR(words[0].xMax - words[0].xMin, laidOut, 0.05);
    const double lastAdvance = 12 * 1228 / 2048.0;
    EXPECT_NEAR(words[1].xMax - words[1].xMin, 59 * 7.2 + lastAdvance, 0.05);
    EXPECT_EQ(words[2].text, "Proportional");
}

// Characters the script font lacks are drawn in fallback faces (as the engine's glyph runs
// are): the file embeds them beside the script font, and every script reads back.
TEST(SCPdfOutput, CharactersTheFaceLacksAreDrawnInAFallbackFace) {
    SVTempFolder folder;
    const std::string path = folder.File("scripts.pdf");
    const std::string cyrillic = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";   // Moskva
    const std::string greek = "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1";               // Athina
    const std::string devanagari = "\xE0\xA4\x95\xE0\xA4\xAE\xE0\xA4\xB2";              // kamal
    {
        SCPdfGraphicsImp pdf(path, 612, 792);
        ASSERT_TRUE(pdf.IsOpen());
        pdf.DrawText("INT. STATION - " + cyrillic, {72, 72}, ScriptFont(), false);
        pdf.DrawText("EXT. HARBOUR - " + greek, {72, 100}, ScriptFont(), false);
        pdf.DrawTextInRect("SIGN: " + devanagari, {72, 130, 300, 20}, 0, ScriptFont(), false);
        ASSERT_TRUE(pdf.Finish());
    }
    const QString text = RunTool("pdftotext", {QString::fromStdString(path), "-"});
    EXPECT_TRUE(text.contains(QString::fromStdString("INT. STATION - " + cyrillic))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString("EXT. HARBOUR - " + greek))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString("SIGN: " + devanagari))) << text.toStdString();
    const QStringList rows = sv::test::PdfFontRows(path);
    ASSERT_GE(rows.size(), 2) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.filter("Courier").size() >= 1) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.filter("Lohit").size() >= 1) << rows.join('\n').toStdString();
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains(" yes yes ")) << row.toStdString(); // every face embedded
    // The fallback faces measure as they draw: the same width on screen.
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    SCGraphicsImp screen(&painter, QRectF(0, 0, 10, 10));
    SCPdfGraphicsImp measure(folder.File("measure.pdf"), 612, 792);
    EXPECT_NEAR(screen.MeasureTextWidth(cyrillic + greek + devanagari, ScriptFont()),
                measure.MeasureTextWidth(cyrillic + greek + devanagari, ScriptFont()), 0.01);
    EXPECT_GT(measure.MeasureTextWidth(devanagari, ScriptFont()), 5.0);
}

// The screen graphics place text glyph by glyph where the faces' advances put them, as the PDF
// context does: printed through Qt, sixty characters read back at their measured width.
TEST(SCPdfOutput, TextDrawnThroughQtStandsWhereItWasMeasured) {
    SVTempFolder folder;
    const std::string path = folder.File("qt-widths.pdf");
    const std::string sixty(60, 'M');
    double measured = 0;
    {
        QPdfWriter writer(QString::fromStdString(path));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        QPainter painter(&writer);
        SCGraphicsImp graphics(&painter, QRectF(0, 0, 612, 792));
        measured = graphics.MeasureTextWidth(sixty, ScriptFont());
        graphics.DrawText(sixty, {72, 72}, ScriptFont(), false);
    }
    const std::vector<sv::test::PdfWord> words = sv::test::PdfWords(path);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, QString::fromStdString(sixty));
    EXPECT_NEAR(words[0].xMin, 72, 0.1);
    EXPECT_NEAR(words[0].xMax - words[0].xMin, measured, 0.1);
}
