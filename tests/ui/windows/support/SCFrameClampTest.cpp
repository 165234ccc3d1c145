#include "ui/windows/support/SCFrameClamp.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace {

using Rect = SVGenericRect<int>;

// Two screens side by side, the right one lower and smaller (its top 100 below the left one's).
const std::vector<Rect> kScreens{{0, 0, 1000, 800}, {1000, 100, 600, 500}};
const Rect kMain = kScreens.front();

TEST(SCFrameClampTest, AFrameIsCutToTheUsableAreaOfOneScreenOrLeftAlone) {
    struct Row {
        const char* name;
        Rect frame;
        std::optional<Rect> cut;
    };
    const Row rows[] = {
        {"inside a screen: as it is", {100, 100, 400, 300}, Rect{100, 100, 400, 300}},
        {"on the second screen", {1100, 200, 300, 200}, Rect{1100, 200, 300, 200}},
        {"past the right edge of the second screen", {1400, 200, 400, 200}, Rect{1400, 200, 200, 200}},
        {"past the bottom and left of the first", {-50, -30, 300, 200}, Rect{0, 0, 250, 170}},
        {"holding the screen it lies on most", {-10, -10, 1020, 900}, Rect{0, 0, 1000, 800}},
        // The part on the screen it overlaps most, whatever it covers of the other.
        {"straddling, mostly on the first", {750, 200, 400, 300}, Rect{750, 200, 250, 300}},
        {"straddling, mostly on the second", {900, 200, 500, 300}, Rect{1000, 200, 400, 300}},
        {"off every screen", {3000, 3000, 200, 200}, std::nullopt},
        {"off every screen, beside the second", {1700, 200, 200, 200}, std::nullopt},
        {"no width", {100, 100, 0, 300}, std::nullopt},
        {"a negative size from a file", {100, 100, -400, 300}, std::nullopt},
        {"far edges past the integers", {INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX}, std::nullopt},
        {"from far left, ending before the first", {INT_MIN, 10, INT_MAX, 100}, std::nullopt},
        {"from far left, reaching onto the first", {INT_MIN + 100, 10, INT_MAX, 100}, Rect{0, 10, 99, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sv::ui::ClampFrameToScreens(row.frame, kScreens, kMain), row.cut);
    }
}

TEST(SCFrameClampTest, AFrameOnNoScreenGoesToTheNearestAndWithoutScreensToTheMainOne) {
    // Nearest by the gaps between the edges: 20 to the right of the second screen's edge is nearer
    // than 700 below the first.
    EXPECT_EQ(sv::ui::ChooseScreenForFrame({1620, 900, 50, 50}, kScreens, kMain), kScreens[1]);
    EXPECT_EQ(sv::ui::ChooseScreenForFrame({100, 900, 50, 50}, kScreens, kMain), kScreens[0]);
    // The most overlapped wins over the first in the list.
    EXPECT_EQ(sv::ui::ChooseScreenForFrame({990, 150, 500, 100}, kScreens, kMain), kScreens[1]);
    const Rect main{0, 0, 640, 480};
    EXPECT_EQ(sv::ui::ChooseScreenForFrame({5000, 5000, 10, 10}, {}, main), main);
    EXPECT_EQ(sv::ui::ClampFrameToScreens({600, 400, 100, 200}, {}, main), (Rect{600, 400, 40, 80}));
}

} // namespace
