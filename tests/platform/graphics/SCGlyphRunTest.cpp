// The engine's records come before any Qt header: Qt's keyword macros would rename their fields.
#include "galley/glue/gal_context.h"
#include "galley/support/GalleyFontDocument.h"

#include "platform/graphics/SCGraphicsImp.h"
#include "platform/graphics/SCTestGlyphs.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/text/colors/SVColor.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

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
        graphics.DrawGlyphRun(sv::test::ScriptGlyphs("HH", 20, 40, 24, 30));
        // At scale 2 a run is drawn twice as large and as far.
        graphics.SetScale(2000);
        SVGlyphRun small = sv::test::ScriptGlyphs("I", 70, 25, 12, 0);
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

// A line of the text engine, laid out and drawn through its default draw procedure.
TEST(SCEngineLine, ALaidOutLineIsDrawnIntoAnOffscreenImage) {
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"INT. LIGHTHOUSE - NIGHT\r");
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
