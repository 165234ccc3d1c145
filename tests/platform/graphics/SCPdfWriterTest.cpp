/*
 * Writes PDF files through the drawing context and checks them from outside: poppler's tools give
 * back text, word boxes, page sizes, fonts and rendered pixels, while the sink test looks at the
 * raw bytes itself. Text goes in through font descriptions or as ready-made glyph runs, whose
 * computed positions are compared with the boxes extracted afterwards. Files are finished in an
 * inner scope before they are read. Pages are rendered with one pixel a point, so pixel checks use
 * the drawing coordinates directly.
 */
#include "platform/graphics/SCBitmap.h"
#include "platform/graphics/SCFontFaceCache.h"
#include "platform/graphics/SCPdfGraphicsImp.h"
#include "platform/graphics/SCPdfTools.h"
#include "platform/graphics/SCTestGlyphs.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVPen.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/regions/SVRegion.h"
#include "support/scoped/SVTempFolder.h"

#include <QImage>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

SVFontDesc Font(const std::string& name, int size = 12) {
    SVFontDesc spec;
    spec.SetName(name);
    spec.SetSize(size);
    return spec;
}

QString PageText(const std::string& path, int page) {
    const QString number = QString::number(page);
    return sv::test::RunPdfTool("pdftotext", {"-f", number, "-l", number, QString::fromStdString(path), "-"});
}

// The glyphs of the text in the face, at the x positions given (one per byte of ASCII text).
SVGlyphRun RunAt(const SCFontFace& face, const std::string& text, const std::vector<double>& xs, double y) {
    SVGlyphRun run;
    run.fontFile = face.file;
    run.faceIndex = face.index;
    // Fixed at 12 points; the outline test overwrites it after the call, which leaves the
    // positions as given.
    run.size = 12;
    run.text = text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        run.glyphs.push_back(face.GlyphIndex(static_cast<unsigned char>(text[i])));
        run.positions.push_back({xs[i], y});
        // Glyph i belongs to byte i. This holds for ASCII, where a character is one byte; xs needs
        // at least as many entries as the text has bytes.
        run.clusterStarts.push_back(static_cast<uint32_t>(i));
    }
    return run;
}

bool Near(const QColor& colour, const QColor& expected) {
    return std::abs(colour.red() - expected.red()) < 40 && std::abs(colour.green() - expected.green()) < 40 &&
           std::abs(colour.blue() - expected.blue()) < 40;
}

} // namespace

// Pages of three sizes, text in a TrueType face and in a CFF face: poppler reads back each page's
// size and only that page's text, and both faces embedded as subsets with their text maps.
TEST(SCPdfWriter, PagesOfEachSizeReadBackWithTheirTextAndFonts) {
    SVTempFolder folder;
    const std::string path = folder.File("pages.pdf");
    {
        SCPdfGraphicsImp pdf(path, 612, 792);
        ASSERT_TRUE(pdf.IsOpen());
        pdf.DrawText("INT. ENGINE ROOM - NIGHT", {72, 72}, Font(SVFontSpec::kScriptFontName), false);
        pdf.DrawText("Proportional serif line", {72, 100}, Font("DejaVu Serif"), false);
        pdf.NewPage(842, 595);
        EXPECT_EQ(pdf.GetBounds(), SVGenericRect<int>(0, 0, 842, 595));
        pdf.DrawText("LANDSCAPE PAGE", {72, 72}, Font(SVFontSpec::kScriptFontName), false);
        pdf.NewPage(300, 400);
        pdf.DrawTextInRect("A small page of its own size", {20, 20, 260, 60}, 0, Font("DejaVu Serif"), false);
        ASSERT_TRUE(pdf.Finish());
    }
    const auto sizes = sv::test::PdfPageSizes(path);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], std::make_pair(612.0, 792.0));
    EXPECT_EQ(sizes[1], std::make_pair(842.0, 595.0));
    EXPECT_EQ(sizes[2], std::make_pair(300.0, 400.0));
    const QString first = PageText(path, 1), second = PageText(path, 2), third = PageText(path, 3);
    EXPECT_TRUE(first.contains("INT. ENGINE ROOM - NIGHT")) << first.toStdString();
    EXPECT_TRUE(first.contains("Proportional serif line")) << first.toStdString();
    EXPECT_FALSE(first.contains("LANDSCAPE")) << first.toStdString();
    EXPECT_EQ(second.trimmed(), "LANDSCAPE PAGE");
    // The simplified call folds line breaks and runs of blanks into single spaces, so the check
    // does not depend on where the box wraps the sentence.
    EXPECT_EQ(third.simplified(), "A small page of its own size");
    const QStringList rows = sv::test::PdfFontRows(path);
    // Two rows for four uses: the script font is on pages 1 and 2 and the serif on pages 1 and 3,
    // so a face is written once for the file, not once a page.
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    EXPECT_EQ(rows.filter("CID TrueType").size(), 1) << rows.join('\n').toStdString();
    EXPECT_EQ(rows.filter("CID Type 0C").size(), 1) << rows.join('\n').toStdString();
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains(" yes yes yes ")) << row.toStdString(); // embedded, subset, text map
}

// Glyph runs keep the positions their layout gave them: glyphs set a whole 7 points apart (not the
// face's 7.195), a wider gap where a line was justified, and proportional glyphs at the face's
// advances with a gap between words. Text extraction finds every word where its first glyph stands.
TEST(SCPdfWriter, GlyphRunsStandWhereTheLayoutPlacedThem) {
    SVTempFolder folder;
    const std::string path = folder.File("runs.pdf");
    const SCFontFace* script = sv::platform::FaceForFile(sv::test::kCourierPrimeRegular, 0);
    const SCFontFace* serif = sv::platform::FaceForFile(SCPdfGraphicsImp::FontFileForSpec(Font("DejaVu Serif")), 0);
    ASSERT_NE(script, nullptr);
    ASSERT_NE(serif, nullptr);
    const std::string fixed = "INT. HOUSE - DAY";
    std::vector<double> fixedX;
    // "DAY" starts at index 13, so its D stands at 72 + 91 + 5.5 = 168.5. At the face's own 7.195
    // the word would drift by about 2.5 points, far over the tolerance of 0.01.
    for (std::size_t i = 0; i < fixed.size(); ++i)
        fixedX.push_back(72 + 7.0 * static_cast<double>(i) + (i >= 13 ? 5.5 : 0)); // "DAY" justified
    const std::string proportional = "Waves broke";
    std::vector<double> proportionalX;
    double pen = 100.25;
    for (const char c : proportional) {
        proportionalX.push_back(pen);
        // The pen moves after the position is stored, so the extra 3 points after the space push
        // "broke" along, and pen ends at the right edge of the last glyph, which the final check
        // relies on.
        pen += serif->Advance(serif->GlyphIndex(static_cast<unsigned char>(c)), 12) + (c == ' ' ? 3 : 0);
    }
    {
        SCPdfGraphicsImp pdf(path, 612, 792);
        ASSERT_TRUE(pdf.IsOpen());
        pdf.DrawGlyphRun(RunAt(*script, fixed, fixedX, 100));
        pdf.DrawGlyphRun(RunAt(*serif, proportional, proportionalX, 200));
        ASSERT_TRUE(pdf.Finish());
    }
    const std::vector<sv::test::PdfWord> words = sv::test::PdfWords(path);
    ASSERT_EQ(words.size(), 6u);
    const struct {
        const char* text;
        double xMin;
    } expected[] = {{"INT.", fixedX[0]}, {"HOUSE", fixedX[5]}, {"-", fixedX[11]}, {"DAY", fixedX[13]},
                    {"Waves", proportionalX[0]}, {"broke", proportionalX[6]}};
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i].text, expected[i].text);
        EXPECT_NEAR(words[i].xMin, expected[i].xMin, 0.01) << expected[i].text;
    }
    EXPECT_NEAR(words[5].xMax, pen, 0.01) << "the last glyph ends at its advance";
}

// Images (their first row at the top, transparency kept), gradients, ellipses and rounded
// rectangles render where they were drawn; the clip bounds follow the origin and the clip.
TEST(SCPdfWriter, ImagesGradientsAndShapesRenderWhereTheyWereDrawn) {
    SVTempFolder folder;
    const std::string path = folder.File("shapes.pdf");
    QImage picture(20, 20, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; the fill makes the lower ten rows transparent, as the
    // loop paints just rows 0 to 9.
    picture.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    const SVPen none(0, 0, SVColor(), 0);
    {
        SCPdfGraphicsImp pdf(path, 200, 200);
        ASSERT_TRUE(pdf.IsOpen());
        pdf.FillRect({0, 0, 200, 200}, SVColor(65535, 0, 0));
        // Drawn at twice the picture's size: the blue rows cover y 10 to 30 and the transparent
        // ones y 30 to 50, hence the checks at y 15 and 45.
        pdf.DrawBitmap(SCBitmap(picture), {10, 10, 40, 40});
        // The last colour stands at the first point. On an even ramp pixel 103 is about 3.5 of 80
        // points in, near 11 of 255, and so within Near's limit of black.
        pdf.DrawGradient({100, 10, 80, 20}, {100, 0}, {180, 0}, SVColor(65535, 65535, 65535), SVColor(0, 0, 0));
        pdf.DrawEllipse({10, 100, 60, 60}, none, SVBrush(SVColor(0, 65535, 0), 0));
        pdf.DrawRoundRect({100, 100, 80, 60}, {20, 20}, none, SVBrush(SVColor(0, 0, 65535), 0));

        pdf.OffsetOrigin({10, 20});
        // The bounds are told from the moved origin: the page's corner lies 10 left of it and 20
        // above, while the size stays 200 by 200.
        EXPECT_EQ(pdf.GetClipBounds(), SVGenericRect<int>(-10, -20, 200, 200));
        pdf.SetClipRegion(SVRegion(SVGenericRect<int>(5, 5, 50, 50)));
        EXPECT_EQ(pdf.GetClipBounds(), SVGenericRect<int>(5, 5, 50, 50));
        pdf.SaveState();
        // An empty region clips everything away; it does not lift the clip. The saved state brings
        // the earlier clip back.
        pdf.SetClipRegion(SVRegion());
        EXPECT_EQ(pdf.GetClipBounds(), SVGenericRect<int>());
        pdf.RestoreState();
        EXPECT_EQ(pdf.GetClipBounds(), SVGenericRect<int>(5, 5, 50, 50));
        ASSERT_TRUE(pdf.Finish());
    }
    const QImage page = sv::test::RenderPdfPage(path);
    ASSERT_EQ(page.size(), QSize(200, 200));
    EXPECT_TRUE(Near(page.pixelColor(30, 15), Qt::blue)) << "the image's top half";
    EXPECT_TRUE(Near(page.pixelColor(30, 45), Qt::red)) << "through its transparent half";
    EXPECT_TRUE(Near(page.pixelColor(103, 20), Qt::black)) << "the gradient's start";
    EXPECT_TRUE(Near(page.pixelColor(177, 20), Qt::white)) << "the gradient's end";
    EXPECT_TRUE(Near(page.pixelColor(40, 130), Qt::green)) << "inside the ellipse";
    // About 27 points from the centre both ways, some 38 in all, against a radius of 30.
    EXPECT_TRUE(Near(page.pixelColor(13, 103), Qt::red)) << "outside it, in its box's corner";
    EXPECT_TRUE(Near(page.pixelColor(140, 130), Qt::blue)) << "inside the rounded rectangle";
    EXPECT_TRUE(Near(page.pixelColor(102, 102), Qt::red)) << "outside its rounded corner";
}

// A sink that refuses bytes, or throws, fails the file; one that takes them gets a whole file.
TEST(SCPdfWriter, ASinkThatFailsFailsTheFile) {
    auto draw = [](SCPdfGraphicsImp& pdf) {
        // The loop ends with NewPage after the third page too, so the drawing stops on a blank
        // fourth page. The last of the 50 rows stands at y 660, inside the 792 point page.
        for (int page = 0; page < 3; ++page) {
            for (int row = 0; row < 50; ++row)
                pdf.DrawText("Every line of every page is written.", {72, 72 + row * 12},
                             Font(SVFontSpec::kScriptFontName), false);
            pdf.NewPage();
        }
    };
    std::string bytes;
    SCPdfGraphicsImp good([&bytes](const char* data, std::size_t length) {
        bytes.append(data, length);
        return true;
    }, 612, 792);
    draw(good);
    EXPECT_TRUE(good.Finish());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // without looking through the rest.
    EXPECT_EQ(bytes.rfind("%PDF-1.4\n", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "%%EOF\n");
    EXPECT_FALSE(good.Finish()) << "finished once";

    SCPdfGraphicsImp refused([](const char*, std::size_t) { return false; }, 612, 792);
    draw(refused);
    EXPECT_FALSE(refused.Finish());
    SCPdfGraphicsImp throwing([](const char*, std::size_t) -> bool { throw std::runtime_error("disk full"); }, 612,
                              792);
    // The exception must not come out of the drawing calls or Finish, or it would end the test; it
    // has to turn into a false result.
    draw(throwing);
    EXPECT_FALSE(throwing.Finish());
}

// A face the file cannot embed (a Type 1 font) is drawn as outlines: the glyphs show, no font is
// written.
TEST(SCPdfWriter, AFaceThatCannotBeEmbeddedIsDrawnAsOutlines) {
    const std::string type1 = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
    const SCFontFace* face = sv::platform::FaceForFile(type1, 0);
    // The font comes from the system and may not be installed, so the test is skipped rather than
    // failed.
    if (!face)
        GTEST_SKIP() << "no Type 1 face installed";
    SVTempFolder folder;
    const std::string path = folder.File("outlines.pdf");
    {
        SCPdfGraphicsImp pdf(path, 200, 200);
        ASSERT_TRUE(pdf.IsOpen());
        SVGlyphRun run = RunAt(*face, "HM", {20, 100}, 150);
        run.size = 80;
        pdf.DrawGlyphRun(run);
        ASSERT_TRUE(pdf.Finish());
    }
    const QImage page = sv::test::RenderPdfPage(path);
    ASSERT_EQ(page.size(), QSize(200, 200));
    int dark = 0, darkAboveBaseLine = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (page.pixelColor(x, y).lightness() < 100) {
                ++dark;
                darkAboveBaseLine += y < 150 ? 1 : 0;
            }
    EXPECT_GT(dark, 1000);
    // Rows count downwards and the base line is at 150. H and M have nothing below it, so glyphs
    // drawn upside down would put dark pixels at y 150 or more.
    EXPECT_EQ(darkAboveBaseLine, dark) << "upright, standing on the base line";
    EXPECT_TRUE(sv::test::PdfFontRows(path).isEmpty());
}
