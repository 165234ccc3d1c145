#include "core/graphics/SVGraphics.h"

#include "support/fakes/SVHeadlessGraphicsFactory.h"
#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

using Rect = SVGenericRect<int>;

TEST(SVGraphicsScreens, AWindowBelongsToTheScreenItOverlapsMost) {
    SVScopedGraphicsFactory factory;
    factory->AddScreen({0, 0, 1000, 800});
    factory->AddScreen({1000, 0, 1000, 800});
    EXPECT_EQ(SVGraphics::FindScreenFor({900, 100, 300, 200}), Rect(1000, 0, 1000, 800));
    EXPECT_EQ(SVGraphics::FindScreenFor({850, 100, 300, 200}), Rect(0, 0, 1000, 800));
    // On a tie the first screen wins.
    EXPECT_EQ(SVGraphics::FindScreenFor({900, 100, 200, 200}), Rect(0, 0, 1000, 800));
}

TEST(SVGraphicsScreens, AWindowOffEveryScreenGoesToTheNearestOne) {
    SVScopedGraphicsFactory factory;
    factory->AddScreen({0, 0, 1000, 800});
    factory->AddScreen({1500, 0, 1000, 800});
    factory->AddScreen({0, 3000, 1000, 800});
    // Between the first two screens, in line with both: the nearer edge wins.
    EXPECT_EQ(SVGraphics::FindScreenFor({1100, 100, 100, 100}), Rect(0, 0, 1000, 800));
    EXPECT_EQ(SVGraphics::FindScreenFor({1300, 100, 100, 100}), Rect(1500, 0, 1000, 800));
    // Just above the third screen, in line with it only.
    EXPECT_EQ(SVGraphics::FindScreenFor({100, 2800, 100, 100}), Rect(0, 3000, 1000, 800));
    // In line with no screen: the smaller of the gaps in either direction.
    EXPECT_EQ(SVGraphics::FindScreenFor({1300, 2000, 100, 100}), Rect(1500, 0, 1000, 800));
    EXPECT_EQ(SVGraphics::FindScreenFor({1200, 2900, 100, 50}), Rect(0, 3000, 1000, 800));
    // Equal gaps: the first screen wins.
    EXPECT_EQ(SVGraphics::FindScreenFor({1100, 2000, 100, 100}), Rect(0, 0, 1000, 800));
}

TEST(SVGraphicsScreens, WithoutUsableScreensTheFirstScreenFrameIsTheAnswer) {
    {
        SVScopedGraphicsFactory factory;
        EXPECT_EQ(SVGraphics::FindScreenFor({10, 10, 100, 100}), Rect());
        factory->AddScreen({0, 0, 0, 0});
        factory->AddScreen({500, 500, 0, 300});
        EXPECT_EQ(SVGraphics::FindScreenFor({10, 10, 100, 100}), Rect());
    }
    // Without a graphics factory there are no screens.
    EXPECT_EQ(SVGraphics::GetScreenCount(), 0);
    EXPECT_EQ(SVGraphics::FindScreenFor({10, 10, 100, 100}), Rect());
    EXPECT_EQ(SVGraphics::GetDesktopBounds(true), Rect());
}

TEST(SVGraphicsScreens, ConstrainingMovesEachDirectionOnItsOwn) {
    const Rect bounds(0, 22, 1440, 878);
    struct Case {
        Rect rect;
        Rect expected;
    };
    for (const Case& c : {
             Case{{100, 100, 400, 300}, {100, 100, 400, 300}},   // inside
             Case{{-50, 10, 400, 300}, {0, 22, 400, 300}},       // past both near edges
             Case{{1300, 800, 400, 300}, {1040, 600, 400, 300}}, // past both far edges
             Case{{-50, 800, 400, 300}, {0, 600, 400, 300}},     // near edge across, far edge down
             // Larger than the bounds and starting inside them: the far edge goes onto the far
             // edge, the near edge ends outside.
             Case{{10, 100, 2000, 1000}, {-560, -100, 2000, 1000}},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.rect));
        EXPECT_EQ(SVGraphics::ConstrainToBounds(c.rect, bounds), c.expected);
    }

    SVScopedGraphicsFactory factory;
    factory->AddScreen({0, 0, 1440, 900});
    EXPECT_EQ(SVGraphics::ConstrainToDesktop({1300, 800, 400, 300}), Rect(1040, 578, 400, 300));
}

TEST(SVGraphicsScreens, CentringPlacesTheWindowOnTheDesktopBelowTheMenuBar) {
    SVScopedGraphicsFactory factory;
    factory->AddScreen({0, 0, 1440, 922});
    ASSERT_EQ(SVGraphics::GetDesktopBounds(true), Rect(0, 0, 1440, 900));
    EXPECT_EQ(SVGraphics::CenterOnDesktop({50, 60, 400, 300}, 1), Rect(520, 200, 400, 300));
    EXPECT_EQ(SVGraphics::CenterOnDesktop({50, 60, 400, 300}, 0), Rect(520, 300, 400, 300));
    // Divisions truncate toward zero, also for a window larger than the desktop.
    EXPECT_EQ(SVGraphics::CenterOnDesktop({0, 0, 1441, 903}, 0), Rect(0, -1, 1441, 903));
}

TEST(SVGraphicsScreens, CentringCountsFromTheDesktopsOrigin) {
    SVScopedGraphicsFactory factory;
    factory->SetMenuBarHeight(0);
    factory->AddScreen({0, 0, 1000, 800});
    factory->AddScreen({-1000, -200, 1000, 1000});
    ASSERT_EQ(SVGraphics::GetDesktopBounds(true), Rect(-1000, -200, 2000, 1000));
    // Centred on the whole desktop, not on a desktop that would start at (0, 0).
    EXPECT_EQ(SVGraphics::CenterOnDesktop({0, 0, 200, 100}, 0), Rect(-100, 250, 200, 100));
}
