// The engine's records come before any Qt header: Qt's keyword macros would rename their fields.
#include "galley/glue/gal_context.h"
#include "galley/support/GalleyFontDocument.h"

#include "platform/graphics/SCGraphicsImp.h"

#include "core/graphics/SVGraphics.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Pixels {
    int dark = 0;  // darker than mid grey
    int white = 0;
    int grey = 0;  // the background the test painted
};

Pixels Count(const QImage& image, const QRect& area) {
    Pixels counted;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qGray(pixel) < 100)
                ++counted.dark;
            else if (pixel == qRgb(255, 255, 255))
                ++counted.white;
            else if (pixel == qRgb(200, 200, 200))
                ++counted.grey;
        }
    return counted;
}

} // namespace

// Document drawing end to end: the rows of the visible area are erased to the document's
// background and their runs drawn through the engine's own draw procedure, and nothing at all
// happens without a port scope.
TEST(SCDocumentDrawing, AnErasingDrawInksTheVisibleRowsOnlyInsideAPortScope) {
    GalleyFontDocument doc(u"Courier Scrivora", 12, u"INT. LIGHTHOUSE - NIGHT\rThe lamp turns.\r", 300);
    auto imp = std::make_shared<SCGraphicsImp>();
    ASSERT_TRUE(imp->CreateBitmap({0, 0, 300, 80}));
    imp->GetPainter()->fillRect(QRectF(0, 0, 300, 80), QColor(200, 200, 200));
    gal_context context(std::make_shared<SVGraphics>(imp));
    memory_ref ref = doc.doc().ref();
    gal_port port;
    gal_open_port(doc.rec()->globals, &context, 0, &port);
    port.height = 80;
    gal_set_port(ref, &port);
    const rectangle visible{{0, 0}, {80, 300}};
    gal_set_area_rects(ref, nullptr, &visible);

    gal_draw_range(ref, nullptr, 0, -1, nullptr, nullptr, 5, true);
    const QRect whole(0, 0, 300, 80);
    EXPECT_EQ(Count(imp->GetBitmap()->convertToFormat(QImage::Format_RGB32), whole).grey, 300 * 80);

    gal_mark_port_set(ref);
    gal_draw_range(ref, nullptr, 0, -1, nullptr, nullptr, 5, true);
    gal_clear_port_set(ref);
    const QImage image = imp->GetBitmap()->convertToFormat(QImage::Format_RGB32);
    const Pixels rows = Count(image, QRect(0, 0, 300, 24));
    EXPECT_GT(rows.dark, 100);  // two lines of capitals and lower case
    EXPECT_GT(rows.white, 1000); // erased to the page's white around the glyphs
    const Pixels below = Count(image, QRect(0, 50, 300, 30));
    EXPECT_EQ(below.grey, 300 * 30); // below the text nothing was touched
}
