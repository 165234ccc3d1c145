/*
 * Checks the graphics factories and the screen arithmetic: rectangles turned between Qt's downward
 * y axis and the core's upward one, window frames written to text and back, and images found by
 * number or by name. The arithmetic tests pass in plain rectangles, so their results do not depend
 * on the machine. The factory test compares with whatever screens Qt reports, so it needs a
 * running QGuiApplication with at least one. An installed factory is shared state: the test that
 * sets one through GetInstance takes it out again with Reset, so that later tests do not inherit
 * it.
 */
#include "platform/graphics/SCGraphicsFactory.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVOffscreenGraphics.h"
#include "core/graphics/SVOffscreenGraphicsFactory.h"
#include "core/graphics/SVPaintSurfaceImp.h"
#include "core/services/documents/SVWorkspaceHelper.h"
#include "platform/app/SCCBundle.h"
#include "platform/graphics/SCCImage.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "platform/graphics/SCImageFactoryImp.h"
#include "platform/graphics/SCOffscreenGraphicsFactory.h"
#include "platform/graphics/SCScreenGeometry.h"
#include "platform/graphics/SCWorkspaceHelper.h"
#include "support/SVBuildTreePaths.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

using namespace sv::platform;

TEST(SCScreenGeometry, FlippingIsItsOwnInverseAboutThePrimaryScreen) {
    const QRectF topStrip(0, 0, 1440, 22);
    // The flip keeps x and the size and measures y from the other edge of the primary screen: 900
    // - 0 - 22 = 878. Done twice it must give the start back, also left of the primary screen:
    // 1080 - 100 - 200 = 780, then 1080 - 780 - 200 = 100.
    EXPECT_EQ(FlipScreenRect(topStrip, 900), QRectF(0, 878, 1440, 22));
    EXPECT_EQ(FlipScreenRect(FlipScreenRect(QRectF(-1920, 100, 300, 200), 1080), 1080), QRectF(-1920, 100, 300, 200));
    // Fractions are cut towards zero, not floored: -2.5 becomes -2 and the width 3.99 becomes 3.
    EXPECT_EQ(TruncatedRect(QRectF(1.9, -2.5, 3.99, 4)), SVGenericRect<int>(1, -2, 3, 4));
}

TEST(SCScreenGeometry, DesktopBoundsEncloseEveryScreen) {
    // With no screens the bounds fall back to 10 by 10. The flag takes 22 off the height with no
    // lower limit, so callers can get a negative height: 10 - 22 = -12.
    EXPECT_EQ(DesktopBounds({}, false), SVGenericRect<int>(0, 0, 10, 10));
    EXPECT_EQ(DesktopBounds({}, true), SVGenericRect<int>(0, 0, 10, -12));
    EXPECT_EQ(DesktopBounds({{0, 0, 1440, 900}}, false), SVGenericRect<int>(0, 0, 1440, 900));
    EXPECT_EQ(DesktopBounds({{0, 0, 1440, 900}}, true), SVGenericRect<int>(0, 0, 1440, 878));
    // The union runs from x -1920 to 1440, which is 3360 wide, and has the taller screen's height.
    EXPECT_EQ(DesktopBounds({{0, 0, 1440, 900}, {-1920, 0, 1920, 1080}}, false),
              SVGenericRect<int>(-1920, 0, 3360, 1080));
}

// Window frames are stored against the desktop bounds in the core's co-ordinates, with screens
// turned by the one flip about the primary screen: a primary screen above a second, larger one.
TEST(SCScreenGeometry, WindowFramesAreStoredAgainstTheDesktopInCoreCoOrdinates) {
    // The second screen begins at Qt's y 900 and is 1080 high, so its turned y is 900 - 900 - 1080
    // = -1080.
    const std::vector<SVGenericRect<int>> screens =
        sv::platform::CoreScreenFrames({QRect(0, 0, 1440, 900), QRect(0, 900, 1920, 1080)}, 900);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1], SVGenericRect<int>(0, -1080, 1920, 1080));
    struct Case {
        QRect window; // in Qt's co-ordinates
        const char* text;
    };
    // The text holds the window first, then the screen it was matched to. Its y is the distance
    // down from the top of the desktop, here 900: the first window turns to y 250, its top edge is
    // at 250 + 600 = 850, and 900 - 850 gives 50.
    const Case cases[] = {
        {QRect(100, 50, 800, 600), "100 50 800 600 0 0 1440 900 "},          // on the primary screen
        {QRect(100, 1000, 800, 600), "100 1000 800 600 0 -1080 1920 1080 "}, // on the one below
        {QRect(5000, 50, 300, 200), "5000 50 300 200 0 0 1440 900 "},        // on none: screen 0
    };
    for (const Case& item : cases) {
        const SVGenericRect<int> frame = TruncatedRect(FlipScreenRect(QRectF(item.window), 900));
        EXPECT_EQ(sv::platform::WindowFrameText(frame, screens), item.text);
        // Reading has to undo writing exactly, even for the window that lies on no screen.
        EXPECT_EQ(sv::platform::WindowFrameFromText(item.text, screens), frame) << item.text;
    }
    // Numbers missing from the text count as zero, so y becomes 900 - 0 - 0 = 900.
    EXPECT_EQ(sv::platform::WindowFrameFromText("12", screens), SVGenericRect<int>(12, 900, 0, 0));
}

TEST(SCGraphicsFactory, AnswersSeventyTwoUnitsPerInchAndQtsScreens) {
    SCGraphicsFactory factory;
    EXPECT_EQ(factory.GetHorizontalResolution(), 72.0f);
    EXPECT_EQ(factory.GetVerticalResolution(), 72.0f);
    EXPECT_TRUE(factory.Supports(nullptr));
    ASSERT_EQ(factory.GetScreenCount(), QGuiApplication::screens().size());
    ASSERT_GE(factory.GetScreenCount(), 1);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect available = primary->availableGeometry();
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, hence the extra 1 when
    // the available area's lower edge is measured from the foot of the screen.
    EXPECT_EQ(factory.GetScreenFrame(0, false),
              SVGenericRect<int>(available.x(), primary->geometry().height() - available.bottom() - 1,
                                 available.width(), available.height()));
    // An index just past the end, or below zero, answers an empty rectangle.
    EXPECT_EQ(factory.GetScreenFrame(factory.GetScreenCount(), false), SVGenericRect<int>());
    EXPECT_EQ(factory.GetScreenFrame(-1, true), SVGenericRect<int>());
    const SVGenericRect<int> desktop = factory.GetDesktopBounds(false);
    EXPECT_GE(desktop.width, primary->geometry().width());
    EXPECT_EQ(factory.GetDesktopBounds(true).height, desktop.height - 22);
    EXPECT_NE(dynamic_cast<SCGraphicsImp*>(factory.CreateGraphicsImp().get()), nullptr);
}

TEST(SCGraphicsFactory, NullPaintSurfacesShowNowhere) {
    SCGraphicsFactory factory;
    // The address is made up and points at no object, so the surface has to be built without
    // reading through it.
    const auto surface = factory.CreatePaintSurface(reinterpret_cast<void*>(0x1));
    EXPECT_FALSE(surface->IsValid());
    EXPECT_EQ(surface->GetGraphicsPort(), nullptr);
    EXPECT_EQ(surface->LocalToScreen({3, 4}), SVGenericPoint<int>(3, 4));
    EXPECT_EQ(surface->ScreenToLocal({3, 4}), SVGenericPoint<int>());
    EXPECT_EQ(surface->LocalToWindow({3, 4}), SVGenericPoint<int>());
    EXPECT_EQ(surface->GetWindowFrame(), SVGenericRect<int>());
    EXPECT_EQ(surface->GetBounds(), SVGenericRect<int>());
}

// The graphics install brings the workspace helper, which ranks every document alike (0).
TEST(SCWorkspaceHelper, TheInstalledHelperRanksEveryDocumentAlike) {
    InstallGraphics();
    const SVWorkspaceHelper* helper = SVWorkspaceHelper::GetInstance().get();
    // Asserted, because the rank is asked through this pointer next; a null helper would fail the
    // cast too.
    ASSERT_NE(dynamic_cast<const SCWorkspaceHelper*>(helper), nullptr);
    EXPECT_EQ(helper->GetDocumentRank(nullptr), 0);
}

TEST(SCOffscreenGraphics, DrawsStraightIntoItsTarget) {
    SVOffscreenGraphicsFactory::GetInstance(std::make_unique<SCOffscreenGraphicsFactory>());
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        SVGraphics target(std::make_shared<SCGraphicsImp>(&painter, QRectF(0, 0, 10, 10)));
        SVOffscreenGraphics offscreen(&target);
        ASSERT_EQ(offscreen.GetGraphics(), &target);
        offscreen.GetGraphics()->FillRect({0, 0, 5, 5}, SVColor(0, 0, 65535));
        // Read while the offscreen still exists: the fill must be in the image already, not copied
        // there when the offscreen is destroyed.
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::blue));
    }
    SVOffscreenGraphicsFactory::Reset();
}

TEST(SCImages, NumberedIconsAndResourceImages) {
    SCImageFactoryImp factory(QString::fromStdString(sv::buildtree::SourceResources()));
    for (unsigned i = 0; i < SCImageFactory::kImageCount; ++i)
        EXPECT_FALSE(factory.GetImage(i).isNull()) << SCImageFactoryImp::GetImageNames()[i];
    EXPECT_EQ(factory.GetImage(11).deviceIndependentSize(), QSizeF(12, 12));
    // The arrowhead needs no file.
    EXPECT_EQ(SCImageFactoryImp(QString()).GetImage(11).deviceIndependentSize(), QSizeF(12, 12));
    // Valid numbers end at kImageCount - 1; 12 lies past them and answers a null image.
    EXPECT_TRUE(factory.GetImage(12).isNull());

    const SCCBundle bundle(sv::buildtree::SourceResources() + "/Images");
    const SCCImage beat("beat.png", bundle);
    ASSERT_TRUE(beat.IsValid());
    EXPECT_EQ(beat.GetSize(), QSizeF(16, 16));
    EXPECT_EQ(beat.Describe(), "CGImage wrapper");
    EXPECT_FALSE(SCCImage("missing.png", bundle).IsValid());
    // A PNG file read as JPEG data decodes to nothing.
    const SCCImageDataProvider data(bundle.CopyResourceURL("beat", "png"));
    EXPECT_FALSE(data.CreateImage(0).isNull());
    EXPECT_TRUE(data.CreateImage(1).isNull());
    EXPECT_TRUE(data.CreateImage(2).isNull());
    // Argument 0 decoded beat.png above, so the null image here comes from the empty URL alone.
    EXPECT_TRUE(SCCImageDataProvider(QUrl()).CreateImage(0).isNull());
}
