/*
 * Renders a dual dialogue object, built straight from two columns and not embedded in the script,
 * onto a white bitmap and judges the result by its pixels alone.
 */
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyQtTestSupport.h"

#include "core/graphics/SVGraphics.h"
#include "galley/records/gal_engine.h"
#include "platform/graphics/SCGraphicsImp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Both columns drawn into an image through the platform's graphics: each speaker's text lands in
// its own half, the gap between them stays blank and nothing is drawn outside the object.
TEST(SVEmbeddedDualDialogueDrawTest, EachColumnIsDrawnInItsHalfAndTheGapStaysBlank)
{
    galleyqt::EnsureQt();
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
    const SVEmbeddedDualDialogue object(&script.Text(), dualtest::MakeColumn({{"C", "JOHN"}, {"D", "Hi there."}}),
                                        dualtest::MakeColumn({{"C", "MARY"}, {"D", "Yo, you."}}));
    const int width = object.GetWidth();
    const int height = object.GetHeight();
    ASSERT_GT(height, 0);

    // The object sits 40 pixels in from each edge, so that stray drawing lands on the image and is
    // seen instead of being clipped away.
    QImage image(width + 80, height + 80, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; the checks below need a known background.
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read; the graphics objects using it are
        // destroyed first.
        QPainter painter(&image);
        auto imp = std::make_shared<SCGraphicsImp>(&painter, QRectF(0, 0, image.width(), image.height()));
        SVGraphics graphics(imp);
        const draw_points points{};
        object.Draw(graphics, SVGenericRect<int>(40, 40, width, height), points);
    }
    // With a width of 430, mid is 255: the left half covers x 40 to 245, the right one starts at
    // 264, and the gap checked is 247 to 262, one pixel short of each half.
    const int mid = 40 + width / 2;
    const QRect left(40, 40, mid - 9 - 40, height);
    const QRect right(mid + 9, 40, 40 + width - (mid + 9), height);
    const QRect gap(mid - 8, 40, 16, height);
    EXPECT_GT(galleyqt::CountMarked(image, left).first, 0);
    EXPECT_GT(galleyqt::CountMarked(image, right).first, 0);
    EXPECT_EQ(galleyqt::CountMarked(image, gap).first, 0);
    // Collects every stray pixel, so a failure shows where they lie.
    std::string outside;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A pixel of antialiasing may reach past the edge.
            if (!QRect(39, 39, width + 2, height + 2).contains(x, y) && image.pixelColor(x, y) != QColor(Qt::white))
                outside += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    EXPECT_EQ(outside, "") << "object " << width << "x" << height;
}

} // namespace
