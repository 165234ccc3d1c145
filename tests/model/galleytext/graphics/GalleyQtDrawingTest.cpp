// The glue drawing through the platform's Qt graphics into a real image, on the offscreen platform.

#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/GraphicsTestEngine.h"
#include "model/galleytext/graphics/ScopedSelectionColor.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/graphics/SVGalleyGraphicsImp.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/graphics/UpdateEngineHighlightColor.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "platform/graphics/SCGraphicsImp.h"
// Qt headers after the engine's, whose field names Qt's keyword macros would rewrite.
#include "model/galleytext/GalleyQtTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <utility>

namespace {

// Draws through a real painter into a white 300 by 200 image and then counts pixels. The helpers
// that read the image end the painter first, so a test that wants to draw after reading has to
// begin it again.
class QtDrawing : public GraphicsTestEngine {
protected:
    // Qt has to be running before the first image or painter of the suite is made.
    static void SetUpTestSuite() { galleyqt::EnsureQt(); }

    QtDrawing() : mImage(300, 200, QImage::Format_ARGB32_Premultiplied) {
        mImage.fill(Qt::white);
        mPainter.begin(&mImage);
        mGraphics = std::make_unique<SVGraphics>(std::make_shared<SCGraphicsImp>(&mPainter, QRectF(0, 0, 300, 200)));
    }
    ~QtDrawing() override {
        if (mPainter.isActive())
            mPainter.end();
    }

    // The pixels of exactly that colour, once the painter has finished.
    int Count(QColor color) {
        // Pixels are read only after painting has ended, since a painter still at work may not
        // have written everything to the image.
        if (mPainter.isActive())
            mPainter.end();
        int count = 0;
        for (int y = 0; y < mImage.height(); ++y)
            for (int x = 0; x < mImage.width(); ++x)
                count += mImage.pixelColor(x, y) == color;
        return count;
    }
    QColor Pixel(int x, int y) {
        if (mPainter.isActive())
            mPainter.end();
        return mImage.pixelColor(x, y);
    }

    // The pixels that are not white inside and outside the rectangle, once painting has ended.
    std::pair<int, int> Marked(const QRect& rect) {
        if (mPainter.isActive())
            mPainter.end();
        return galleyqt::CountMarked(mImage, rect);
    }

    // The image is declared before the painter and the painter before the graphics, so that each
    // is destroyed before the thing it draws on.
    QImage mImage;
    QPainter mPainter;
    std::unique_ptr<SVGraphics> mGraphics;
};

TEST_F(QtDrawing, EngineGraphicsDrawAtTheDocumentsScale) {
    const memory_ref document = NewDocument();
    // The scale keeps its numerator in the upper 16 bits and its denominator in the lower 16, here
    // 2 over 1.
    const scale_record twice{co_ordinate{0, 0}, (int64_t(2) << 16) | 1};
    gal_set_scale(document, &twice, gal_draw_none);
    SVGraphicsSwapper::AttachPort(document, *mGraphics);
    SVGalleyGraphics graphics(document);
    {
        const GalleyPortScope scope(document);
        graphics.GetGalleyImp().DrawInPort(document, [&] { graphics.FillRect({10, 10, 20, 10}, SVColor(65535, 0, 0)); });
    }
    // {10, 10, 20, 10} at twice the size covers x 20..59 and y 20..39.
    EXPECT_EQ(Count(Qt::red), 40 * 20);
    EXPECT_EQ(Pixel(20, 20), QColor(Qt::red));
    EXPECT_EQ(Pixel(59, 39), QColor(Qt::red));
    EXPECT_EQ(Pixel(60, 39), QColor(Qt::white));
    // The doubling belongs to the document; the target graphics has its own scale back afterwards.
    EXPECT_EQ(mGraphics->GetScale(), 1000);
}

TEST_F(QtDrawing, ATextObjectIsDrawnAtItsRectangle) {
    SVGalleyWrapper header;
    Fill(header.GetGalleyRef(), u"Page 12 of the draft");
    SVGalleyGraphics::DrawTextObject(*mGraphics, header, {40, 50, 250, 30});
    const auto [inside, outside] = Marked(QRect(40, 50, 250, 30));
    // The number of inked pixels depends on the font, so only a lower limit is checked, while a
    // single mark outside the rectangle is a failure.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(SVGraphics::GetPrintingFlag());
}

// Offsets 0 to 5 select "hello" and 6 to 11 select "world". The first highlight is red, the second
// is drawn after the theme notification and must be blue.
TEST_F(QtDrawing, TheSelectionHighlightFollowsTheTheme) {
    ScopedSelectionColor selection(SVColor(65535, 0, 0));

    const memory_ref document = NewDocument(u"hello world");
    SVGraphicsSwapper::AttachPort(document, *mGraphics);
    {
        // Has to be alive when the theme notification is posted, as it carries the new colour into
        // the engine.
        const SVEngineHighlightFollower follower;
        {
            const GalleyPortScope scope(document);
            gal_set_selection(document, 0, 5, 0, gal_draw_choose);
        }
        // Counting ends the painter, which is why it is begun again before the second selection.
        EXPECT_GT(Count(Qt::red), 0);

        // The theme changes, and with it the selection colour of the appearance.
        mPainter.begin(&mImage);
        selection.Set(SVColor(0, 0, 65535));
        SVNotificationCenter::GetInstance().PostNotification("Theme changed");
        {
            const GalleyPortScope scope(document);
            gal_set_selection(document, 6, 11, 0, gal_draw_choose);
        }
        EXPECT_GT(Count(Qt::blue), 0);
        // Moving the selection must also wipe the old highlight completely, though the colour has
        // changed since it was drawn.
        EXPECT_EQ(Count(Qt::red), 0);
    }
}

} // namespace
