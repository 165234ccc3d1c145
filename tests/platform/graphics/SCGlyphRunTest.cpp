// The engine's records come before any Qt header: Qt's keyword macros would rename their fields.
#include "galley/glue/gal_context.h"
#include "galley/support/GalleyFontDocument.h"

#include "platform/graphics/SCCairoFontCache.h"
#include "platform/graphics/SCCairoGraphicsImp.h"
#include "platform/graphics/SCGraphicsImp.h"

#include "core/graphics/SVGlyphRun.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/text/colors/SVColor.h"
#include "support/SVTempFolder.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::string kRegular = "/usr/share/fonts/opentype/courier-prime/Courier Prime.otf";

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "failed: " + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The glyphs of ASCII text in Courier Prime, `advance` apart from x on the base line y.
SVGlyphRun ScriptGlyphs(const std::string& text, double x, double y, double size, double advance) {
    const SCCairoFont* font = sv::platform::CairoFontForFile(kRegular, 0);
    SVGlyphRun run;
    run.fontFile = kRegular;
    run.family = "Courier Scrivora";
    run.size = size;
    run.text = text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        run.glyphs.push_back(font ? font->GlyphIndex(static_cast<unsigned char>(text[i])) : 0);
        run.positions.push_back({x + advance * static_cast<double>(i), y});
        run.clusterStarts.push_back(static_cast<uint32_t>(i));
    }
    return run;
}

// The box of the pixels darker than mid grey.
QRect Inked(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(SCGlyphRun, GlyphsByNumberInkTheImageWhereTheyArePlaced) {
    QImage image = WhiteImage(200, 60);
    {
        QPainter painter(&image);
        SCGraphicsImp graphics(&painter, QRectF(0, 0, 200, 60));
        graphics.DrawGlyphRun(ScriptGlyphs("HH", 20, 40, 24, 30));
        // At scale 2 a run is drawn twice as large and as far.
        graphics.SetScale(2000);
        SVGlyphRun small = ScriptGlyphs("I", 70, 25, 12, 0);
        small.color = SVColor(65535, 0, 0);
        graphics.DrawGlyphRun(small);
    }
    const QRect black = Inked(image.copy(0, 0, 100, 60));
    // Two capitals of 24 points on the base line 40: cap height about 14, from x 20 to past 50.
    EXPECT_GE(black.left(), 20);
    EXPECT_LE(black.left(), 24);
    EXPECT_GT(black.right(), 50);
    EXPECT_LT(black.right(), 70);
    EXPECT_GE(black.top(), 22);
    EXPECT_LE(black.bottom(), 40);
    // The red I at (140, 50), 24 points high.
    bool red = false;
    for (int y = 30; y < 51; ++y)
        for (int x = 140; x < 160; ++x)
            red = red || (QColor(image.pixel(x, y)).red() > 200 && QColor(image.pixel(x, y)).green() < 80);
    EXPECT_TRUE(red);
}

TEST(SCGlyphRun, APenWithDashesStrokesItsOwnPattern) {
    QImage image = WhiteImage(40, 10);
    {
        QPainter painter(&image);
        SCGraphicsImp graphics(&painter, QRectF(0, 0, 40, 10));
        graphics.SetAntialias(false);
        SVPen pen(1, 1, SVColor(), SVPen::kSolid);
        pen.SetDashes({2, 2}, 0);
        graphics.DrawLine({0, 5}, {40, 5}, pen);
    }
    const int row = Inked(image).top();
    ASSERT_GE(row, 4);
    QString pattern;
    for (int x = 0; x < 12; ++x)
        pattern += qGray(image.pixel(x, row)) < 128 ? '#' : '.';
    EXPECT_EQ(pattern, "##..##..##..");
}

TEST(SCGlyphRun, APdfEmbedsTheRunsFontAndReadsItsTextBack) {
    SVTempFolder folder;
    const std::string path = folder.File("glyphs.pdf");
    {
        SCCairoGraphicsImp pdf(path, 612, 792);
        ASSERT_TRUE(pdf.IsOpen());
        pdf.DrawGlyphRun(ScriptGlyphs("EXT. PIER", 72, 72, 12, 7));
        // A cluster of two glyphs and text before the first cluster still map onto the text.
        SVGlyphRun clustered = ScriptGlyphs("xOK", 72, 100, 12, 7);
        clustered.glyphs.erase(clustered.glyphs.begin());
        clustered.positions.erase(clustered.positions.begin());
        clustered.clusterStarts = {1, 1};
        pdf.DrawGlyphRun(clustered);
        ASSERT_TRUE(pdf.Finish());
    }
    const QString text = RunTool("pdftotext", {QString::fromStdString(path), "-"});
    EXPECT_TRUE(text.contains("EXT. PIER")) << text.toStdString();
    EXPECT_TRUE(text.contains("OK")) << text.toStdString();
    const QString fonts = RunTool("pdffonts", {QString::fromStdString(path)});
    EXPECT_TRUE(fonts.contains("+CourierPrime") || fonts.contains("+Courier Prime")) << fonts.toStdString();
}

// A line of the text engine, laid out and drawn through its default draw procedure.
class SCEngineLineTest : public testing::Test {
protected:
    static constexpr char16_t kLine[] = u"INT. LIGHTHOUSE - NIGHT\r";
};

TEST_F(SCEngineLineTest, ALaidOutLineIsDrawnIntoAnOffscreenImage) {
    GalleyFontDocument doc(u"Courier Scrivora", 12, kLine);
    auto imp = std::make_shared<SCGraphicsImp>();
    ASSERT_TRUE(imp->CreateBitmap({0, 0, 300, 40}));
    imp->GetPainter()->fillRect(QRectF(0, 0, 300, 40), Qt::white);
    gal_context context(std::make_shared<SVGraphics>(imp));
    doc.draw(&context, 3, co_ordinate{20, 10});
    const QImage image = imp->GetBitmap()->convertToFormat(QImage::Format_RGB32);
    const QRect ink = Inked(image);
    // 23 characters 7 points apart from x 10, capitals on the base line 30.
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.left(), 13);
    EXPECT_GE(ink.right(), 10 + 22 * 7);
    EXPECT_LE(ink.right(), 10 + 23 * 7);
    EXPECT_GE(ink.top(), 20);
    EXPECT_LE(ink.bottom(), 31);
}

TEST_F(SCEngineLineTest, ALaidOutLineIsWrittenIntoAPdfInTheScriptFont) {
    SVTempFolder folder;
    const std::string path = folder.File("line.pdf");
    {
        GalleyFontDocument doc(u"Courier Scrivora", 12, kLine);
        auto pdf = std::make_shared<SCCairoGraphicsImp>(path, 612, 792);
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
