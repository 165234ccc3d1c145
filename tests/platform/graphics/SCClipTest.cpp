// The engine's records come before any Qt header: Qt's keyword macros would rename their fields.
#include "galley/glue/gal_context.h"

#include "platform/graphics/SCPdfGraphicsImp.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "platform/graphics/SCPdfTools.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/colors/SVColor.h"
#include "core/text/regions/SVRegion.h"
#include "support/scoped/SVTempFolder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace {

const SVColor kClipRed(65535, 0, 0);

bool IsWhite(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).lightness() > 240;
}

bool IsRed(const QImage& image, int x, int y) {
    const QColor colour = image.pixelColor(x, y);
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

} // namespace

// The engine clips through the graphics' clip region: after clip_to_rect a fill of everything
// paints the clip only, at the graphics' scale; restoring the state gives the wider clip back.
TEST(SCClip, TheEnginesClipClipsOnScreen) {
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        auto imp = std::make_shared<SCGraphicsImp>(&painter, QRectF(0, 0, 200, 200));
        gal_context context(std::make_shared<SVGraphics>(imp));
        context.set_fill_color(gal_rgba{1, 0, 0, 1});
        context.save_state();
        context.clip_to_rect(gal_rect{20, 20, 30, 30});
        context.fill_rect(gal_rect{0, 0, 200, 200});
        context.restore_state();
        // Back to the whole target: this fill reaches (150, 150).
        context.fill_rect(gal_rect{140, 140, 20, 20});
        imp->SetScale(2000);
        imp->SetClipRegion(SVRegion(SVGenericRect<int>(40, 5, 10, 10))); // device 80..100, 10..30
        imp->FillRect({0, 0, 100, 100}, kClipRed);
        imp->SetClipRegion(SVRegion());
        imp->FillRect({0, 0, 100, 100}, kClipRed); // an empty region clips everything away
    }
    EXPECT_TRUE(IsRed(image, 25, 25));
    EXPECT_TRUE(IsRed(image, 49, 49));
    EXPECT_TRUE(IsWhite(image, 100, 100));
    EXPECT_TRUE(IsWhite(image, 19, 25));
    EXPECT_TRUE(IsWhite(image, 50, 25));
    EXPECT_TRUE(IsRed(image, 150, 150));
    EXPECT_TRUE(IsRed(image, 90, 20));
    EXPECT_TRUE(IsWhite(image, 79, 20));
    EXPECT_TRUE(IsWhite(image, 90, 31));
}

// The same in a PDF file: rendered back, nothing drawn outside the clip shows.
TEST(SCClip, TheEnginesClipClipsInAPdf) {
    SVTempFolder folder;
    const std::string path = folder.File("clip.pdf");
    {
        auto pdf = std::make_shared<SCPdfGraphicsImp>(path, 200, 200);
        ASSERT_TRUE(pdf->IsOpen());
        {
            gal_context context(std::make_shared<SVGraphics>(pdf));
            context.set_fill_color(gal_rgba{1, 0, 0, 1});
            context.save_state();
            context.clip_to_rect(gal_rect{20, 20, 30, 30});
            context.fill_rect(gal_rect{0, 0, 200, 200});
            context.restore_state();
            context.fill_rect(gal_rect{140, 140, 20, 20});
        }
        ASSERT_TRUE(pdf->Finish());
    }
    const QImage page = sv::test::RenderPdfPage(path);
    ASSERT_EQ(page.size(), QSize(200, 200));
    EXPECT_TRUE(IsRed(page, 25, 25));
    EXPECT_TRUE(IsRed(page, 48, 48));
    EXPECT_TRUE(IsWhite(page, 100, 100));
    EXPECT_TRUE(IsWhite(page, 18, 30));
    EXPECT_TRUE(IsWhite(page, 52, 30));
    EXPECT_TRUE(IsRed(page, 150, 150));
}
