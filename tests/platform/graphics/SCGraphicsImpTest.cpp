/*
 * Paints into small in-memory images and reads the pixels back, to pin down how SCGraphicsImp
 * turns logical units into pixels, measures and cuts text, and treats the painter it borrows. The
 * fixture gives a test a white image with a painter and a graphics on top; Finish takes these down
 * in order and returns the picture. Tests that compare several pictures, or start without a
 * target, build their own. The installed SCImageFactory and the origin lock outlive a graphics, so
 * each test that sets one clears it before it ends.
 */
#include "platform/graphics/SCGraphicsImp.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "platform/graphics/SCImageFactoryImp.h"
#include "support/SVBuildTreePaths.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const SVColor kRed(65535, 0, 0);

// A white 40 × 40 image painted through an SCGraphicsImp.
class SCGraphicsImpTest : public testing::Test {
protected:
    // The image is cleared before the painter is opened on it. The graphics comes last because it
    // is handed the painter's bare pointer, which the fixture goes on owning.
    SCGraphicsImpTest() : image(40, 40, QImage::Format_ARGB32_Premultiplied) {
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        graphics = std::make_unique<SCGraphicsImp>(painter.get(), QRectF(0, 0, 40, 40));
    }
    // Ends the painting before the pixels are handed out. The graphics goes first, while its
    // painter is still active. Neither can be used afterwards, so a test makes its last drawing or
    // measuring call before this one.
    QImage Finish() {
        graphics.reset();
        painter->end();
        return image;
    }
    // The bounding box of the pixels that are not white.
    static QRect Painted(const QImage& picture) {
        // A null rectangle adds nothing to a union, so the first pixel found sets the box, and an
        // untouched picture leaves it null. Only exact opaque white counts as unpainted, so even a
        // faint smoothed edge widens the box.
        QRect box;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != qRgb(255, 255, 255))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    static SVFontSpec Font(const std::string& name, int size = 12) {
        SVFontDesc spec;
        spec.SetName(name);
        spec.SetSize(size);
        return spec;
    }

    // Members are destroyed in reverse order: the graphics before the painter it draws with, the
    // painter before the image it paints on. With image declared below painter, an open painter
    // would be left on a destroyed image.
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<SCGraphicsImp> graphics;
};

} // namespace

TEST_F(SCGraphicsImpTest, RectanglesAreScaledAndRoundedHalfUp) {
    graphics->SetScale(1500);
    // The edges are rounded, not the size: 1 × 1.5 = 1.5 goes up to 2 and (1 + 3) × 1.5 is 6,
    // which leaves 4 pixels. The width rounded by itself, 4.5, would give 5.
    graphics->DrawRect({1, 1, 3, 3}, SVPen(0, 0, kRed, 0), SVBrush(kRed, 0));
    const QImage picture = Finish();
    EXPECT_EQ(Painted(picture), QRect(2, 2, 4, 4));
    EXPECT_EQ(picture.pixelColor(3, 3), QColor(Qt::red));
}

TEST_F(SCGraphicsImpTest, ScaleIsKeptInThousandthsTruncated) {
    graphics->SetScale(1500);
    EXPECT_EQ(graphics->GetScale(), 1500);
    // A caller cannot count on reading back the number it set: 1500 survives, 1001 loses its last
    // thousandth.
    graphics->SetScale(1001);
    EXPECT_EQ(graphics->GetScale(), 1000);
}

TEST_F(SCGraphicsImpTest, EveryDrawingCallLeavesThePainterAsItFoundIt) {
    const SVPen pen(1, 1, kRed, SVPen::kDashed);
    const SVBrush brush(kRed, 0);
    graphics->DrawLine({0, 0}, {10, 10}, pen);
    graphics->DrawEllipse({1, 1, 8, 8}, pen, brush);
    graphics->DrawRoundRect({1, 1, 8, 8}, {2, 2}, pen, brush);
    graphics->DrawText("Hi", {2, 2}, Font("DejaVu Sans"), false);
    graphics->DrawTextInRect("Hi there", {0, 0, 30, 12}, 1, Font("DejaVu Sans"), true);
    graphics->DrawRotatedText("Draft", {0, 0, 30, 30}, 0, Font("DejaVu Sans"), 45);
    graphics->DrawFieldFrame({2, 2, 30, 20});
    graphics->DrawGradient({0, 0, 10, 10}, {0, 0}, {0, 10}, kRed, SVColor::White());
    // Saves and restores inside the calls must balance. A clip or a rotation left behind, such as
    // the turn for the rotated text, would cut or turn whatever is drawn next.
    EXPECT_EQ(graphics->GetSaveDepth(), 0);
    EXPECT_FALSE(painter->hasClipping());
    EXPECT_TRUE(painter->worldTransform().isIdentity());
}

TEST_F(SCGraphicsImpTest, GradientsPutTheSecondColourAtTheStart) {
    graphics->DrawGradient({0, 0, 40, 40}, {0, 0}, {0, 40}, kRed, SVColor(0, 0, 65535));
    const QImage picture = Finish();
    // The colour passed last stands at the first point. Row 1 has its centre at 1.5 / 40, about 4
    // percent of the way, so blue is still near 245 of 255; row 38 mirrors this for red.
    EXPECT_GT(picture.pixelColor(20, 1).blue(), 240);
    EXPECT_GT(picture.pixelColor(20, 38).red(), 240);
}

TEST_F(SCGraphicsImpTest, AnOpenPolylineDoesNotReturnToItsStart) {
    // A polyline is a list of segments with both ends given, so the corner (30, 2) appears twice.
    graphics->DrawPolyline({{{2, 2}, {30, 2}}, {{30, 2}, {30, 30}}}, SVPen(1, 1, kRed, 0));
    const QImage picture = Finish();
    EXPECT_NE(picture.pixel(16, 2), qRgb(255, 255, 255));
    EXPECT_NE(picture.pixel(30, 16), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(16, 16), qRgb(255, 255, 255)); // on the diagonal back to the start
}

// A solid line draws the pixels of the polyline of its one segment, at any width, scale and
// direction, and leaves the painter's pen as it was.
TEST_F(SCGraphicsImpTest, ASolidLineDrawsItsOneSegmentPolyline) {
    struct Case {
        int width;
        int scale;
        SVGenericPoint<int> from;
        SVGenericPoint<int> to;
        bool antialiased;
    };
    // The cases cover level, upright and slanting lines. Scaled ends stay inside the 40 pixels:
    // (1, 20) at 1.5 lands at y 30, and (15, 9) at 2 lands at (30, 18).
    const Case cases[] = {
        {0, 1000, {2, 5}, {37, 5}, false},  {1, 1000, {4, 2}, {4, 36}, false}, {3, 1000, {3, 3}, {30, 22}, false},
        {0, 1500, {1, 20}, {20, 1}, false}, {2, 2000, {2, 2}, {15, 9}, true},
    };
    for (const Case& c : cases) {
        QImage roads[2];
        for (int road = 0; road < 2; ++road) {
            QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            QPainter on(&picture);
            on.setRenderHint(QPainter::Antialiasing, c.antialiased);
            // Green is used by neither drawing call, so finding it again afterwards shows that the
            // red pen was only borrowed.
            on.setPen(QPen(Qt::green));
            SCGraphicsImp drawing(&on, QRectF(0, 0, 40, 40));
            drawing.SetScale(c.scale);
            const SVPen pen(c.width, c.width, kRed, SVPen::kSolid);
            if (road == 0)
                drawing.DrawLine(c.from, c.to, pen);
            else
                drawing.DrawPolyline({SVLineSegment{c.from, c.to}}, pen);
            EXPECT_EQ(on.pen().color(), QColor(Qt::green));
            on.end();
            roads[road] = picture;
        }
        // Two blank pictures would also be equal, so the line has to have left a mark before the
        // comparison means anything.
        EXPECT_FALSE(Painted(roads[0]).isEmpty()) << c.width << " " << c.scale;
        EXPECT_EQ(roads[0], roads[1]) << c.width << " " << c.scale;
    }
}

TEST_F(SCGraphicsImpTest, MeasuredWidthsRoundToTheNearestOnlyForTheScriptFont) {
    for (const std::string& name : {std::string(SVFontSpec::kScriptFontName), std::string("DejaVu Sans")}) {
        const SVFontSpec spec = Font(name);
        const QFont font = SCGraphicsImp::FontForDevice(spec, 1.0, nullptr);
        QImage reference(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 2835 dots per metre is 72 per inch, so one pixel of the reference is one point and its
        // metrics are in the units MeasureText answers in.
        reference.setDotsPerMeterX(2835);
        reference.setDotsPerMeterY(2835);
        const double exact = QFontMetricsF(font, &reference).horizontalAdvance("Illumination");
        // The script font goes to the nearest whole unit, other fonts go up: 70.2 would be
        // expected as 70 for the first and as 71 for the others.
        const int expected = name == SVFontSpec::kScriptFontName ? static_cast<int>(std::lround(exact))
                                                                 : static_cast<int>(std::ceil(exact));
        EXPECT_NEAR(graphics->MeasureText("Illumination", spec).width, expected, 1) << name;
        const SVFontMetrics metrics = graphics->GetFontMetrics(spec);
        // The height is that of one line, without the leading between lines.
        EXPECT_EQ(graphics->MeasureText("Illumination", spec).height, metrics.GetAscent() + metrics.GetDescent());
    }
    const SVGenericDimension<int> boxed = graphics->MeasureTextInBox("one two three four five six seven",
                                                                     Font("DejaVu Sans"), {0, 0, 60, 30});
    // The wrapped text is reported within its box: no wider than 60, and with the box's own height
    // of 30.
    EXPECT_LE(boxed.width, 60);
    EXPECT_EQ(boxed.height, 30);
}

TEST_F(SCGraphicsImpTest, TruncationKeepsTheFirstCharacterAndEndsWithAnEllipsis) {
    const SVFontSpec spec = Font("DejaVu Sans");
    EXPECT_EQ(graphics->TruncateText("Anything", 1, spec, 0), "");
    // A single character is kept even when it is wider than the room given, so the result can
    // exceed the requested width; at width 1 above, nothing is kept.
    EXPECT_EQ(graphics->TruncateText("W", 2, spec, 0), "W");
    EXPECT_EQ(graphics->TruncateText("short", 500, spec, 0), "short");
    EXPECT_EQ(graphics->TruncateText("A long heading of a scene", 3, spec, 0), "A\xE2\x80\xA6");
    const std::string cut = graphics->TruncateText("A long heading of a scene", 60, spec, 0);
    // The ellipsis is one character but three bytes in UTF-8, so the tail is compared by three
    // bytes.
    EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
    // One unit over is allowed because measured widths are whole numbers. The lower limit of 40
    // shows that the text is not cut much earlier than it has to be.
    EXPECT_LE(graphics->MeasureText(cut, spec).width, 61);
    EXPECT_GT(graphics->MeasureText(cut, spec).width, 40);
    // A character beyond the basic plane is never cut in half.
    const std::string clefs = "\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E";
    // Each clef takes four bytes in UTF-8 and two units in UTF-16. Keeping the first character
    // therefore means keeping the whole pair; a cut after one unit would leave half a character
    // before the ellipsis.
    const std::string shortened = graphics->TruncateText(clefs, 3, spec, 0);
    EXPECT_EQ(shortened, "\xF0\x9D\x84\x9E\xE2\x80\xA6");
}

TEST_F(SCGraphicsImpTest, TheOriginLockHoldsTheOriginForAWholePass) {
    graphics->OffsetOrigin({5, 7});
    EXPECT_EQ(graphics->GetOrigin(), SVGenericPoint<int>(5, 7));
    EXPECT_EQ(painter->worldTransform().dx(), 5);
    // This sets the origin and locks it, so the offset by (1, 1) that follows has no effect and
    // the device origin stays at (10, 10).
    SCGraphicsImp::SetOriginUnlocked(*graphics, {10, 10});
    graphics->OffsetOrigin({1, 1});
    EXPECT_EQ(graphics->GetDeviceOrigin(), SVGenericPoint<int>(10, 10));
    EXPECT_EQ(painter->worldTransform().dy(), 10);
    // The call names no graphics: the lock belongs to the class, and left in place it would also
    // hold the origin in later tests.
    SCGraphicsImp::ClearOriginLock();
    graphics->OffsetOrigin({0, 0});
    // An offset of (0, 0) now gives the identity, so neither (5, 7) nor (10, 10) is carried over
    // into the new origin.
    EXPECT_TRUE(painter->worldTransform().isIdentity());
}

TEST_F(SCGraphicsImpTest, ClipBoundsComeBackInLogicalUnits) {
    graphics->SetScale(2000);
    // With no clip set, the whole target is the answer: 40 pixels at scale 2 are 20 units.
    EXPECT_EQ(graphics->GetClipBounds(), SVGenericRect<int>(0, 0, 20, 20));
    painter->setClipRect(QRect(4, 6, 10, 8));
    // The painter's clip is in pixels and each number is halved: (4, 6, 10, 8) becomes (2, 3, 5,
    // 4).
    EXPECT_EQ(graphics->GetClipBounds(), SVGenericRect<int>(2, 3, 5, 4));
}

TEST_F(SCGraphicsImpTest, ImagesByNumberAndTintedSilhouettes) {
    SCImageFactory::GetInstance(std::make_unique<SCImageFactoryImp>(QString::fromStdString(sv::buildtree::SourceResources())));
    // Numbers outside the image list, above or below, must draw nothing.
    graphics->DrawImage(13, {0, 0, 0, 0});
    graphics->DrawImage(-1, {0, 0, 0, 0});
    EXPECT_TRUE(Painted(image).isNull());
    // A destination without a size takes the image's own size, here 16 by 16 from the corner.
    graphics->DrawImage(4, {0, 0, 0, 0}); // a 16-point disc
    EXPECT_TRUE(QRect(0, 0, 16, 16).contains(Painted(image)));
    EXPECT_GE(Painted(image).width(), 13);
    // The painter is still open on these pixels. Filling a QImage that shares its data detaches
    // it, which would leave the painter on the old pixels; Painted takes a reference, so no copy
    // is held here.
    image.fill(Qt::white);
    graphics->DrawTintedImage(11, {10, 10, 12, 12}, kRed, 0);
    const QImage picture = Finish();
    const QRect box = Painted(picture);
    EXPECT_TRUE(QRect(10, 10, 12, 12).contains(box));
    const QColor inside = picture.pixelColor(box.center());
    // The tint replaces the image's own colours and the shape remains. The limits are loose to
    // allow for smoothing.
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 100);
    SCImageFactory::Reset();
}

// The arrowhead points up in the image, and a positive angle turns it counter-clockwise: its tip
// side paints fewer pixels than its base side, and it fills the box it is drawn in.
TEST_F(SCGraphicsImpTest, TheArrowheadPointsUpAndTurnsCounterClockwise) {
    SCImageFactory::GetInstance(std::make_unique<SCImageFactoryImp>(QString()));
    const auto count = [](const QImage& picture, const QRect& part) {
        int painted = 0;
        // QRect's bottom and right are the last row and column inside it, so both loops include
        // them.
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                painted += picture.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return painted;
    };
    // The tip's and the base's strips of the box (8, 8, 24, 24).
    const QRect top(8, 8, 24, 8), bottom(8, 24, 24, 8), left(8, 8, 8, 24), right(24, 8, 8, 24);
    const struct {
        const char* what;
        double radians;
        QRect tip, base;
    } cases[] = {
        {"up", 0.0, top, bottom},
        {"left", M_PI / 2, left, right},
        {"down", M_PI, bottom, top},
        {"right", -M_PI / 2, right, left},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        {
            QPainter on(&picture);
            // The temporary graphics is gone at the end of this statement and the painter at the
            // end of the block, so the pixels are complete when they are read.
            SCGraphicsImp(&on, QRectF(0, 0, 40, 40)).DrawTintedImage(11, {8, 8, 24, 24}, kRed, row.radians);
        }
        // The whole box, however many pixels the image holds per point.
        const QRect box = Painted(picture);
        EXPECT_TRUE(QRect(8, 8, 24, 24).contains(box));
        // Of the 24 pixels each way at least 20 must be covered, which catches an image drawn too
        // small in its box.
        EXPECT_GE(std::min(box.width(), box.height()), 20);
        // In a plain triangle the third next to the tip holds 1/9 of the area and the third at the
        // base 5/9, five times as much. Asking for more than twice leaves room for smoothed edges,
        // yet fails if the turn goes the wrong way.
        EXPECT_GT(count(picture, row.base), 2 * count(picture, row.tip));
    }
    SCImageFactory::Reset();
}

TEST(SCGraphicsImp, WithoutATargetNothingDrawsAndEverythingMeasuresZero) {
    SCGraphicsImp graphics;
    // A default-constructed graphics has no painter, so drawing has to return quietly.
    graphics.DrawRect({0, 0, 5, 5}, SVPen(kRed, 0), SVBrush(kRed, 0));
    EXPECT_EQ(graphics.MeasureText("text", SVFontDesc()), SVGenericDimension<int>());
    EXPECT_EQ(graphics.GetClipBounds(), SVGenericRect<int>());
    EXPECT_EQ(graphics.GetSaveDepth(), 0);
    // A bitmap without width is refused, and the refusal does not stop the next call from making a
    // valid one.
    EXPECT_FALSE(graphics.CreateBitmap({0, 0, 0, 5}));
    ASSERT_TRUE(graphics.CreateBitmap({0, 0, 10, 6}));
    ASSERT_NE(graphics.GetBitmap(), nullptr);
    // The size is compared in points, since the bitmap may hold more than one pixel per point.
    EXPECT_EQ(graphics.GetBitmap()->deviceIndependentSize(), QSizeF(10, 6));
}

TEST(SCGraphicsImp, OffscreenBitmapsCopyIntoTheDestinationUnscaled) {
    auto source = std::make_shared<SCGraphicsImp>();
    ASSERT_TRUE(source->CreateBitmap({0, 0, 4, 4}));
    source->FillRect({0, 0, 4, 4}, kRed);
    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        SCGraphicsImp graphics(&painter, QRectF(0, 0, 20, 20));
        graphics.SetScale(2000);
        // Both rectangles are taken as pixels in spite of the scale of 2. The red square covers 8
        // to 11 each way, so (9, 9) is red and (13, 13) stays white; a doubled size would reach 15
        // and colour both.
        graphics.DrawOffscreen(SVGraphics(source), {0, 0, 4, 4}, {8, 8, 4, 4});
    }
    EXPECT_EQ(target.pixelColor(9, 9), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(13, 13), QColor(Qt::white));
}
