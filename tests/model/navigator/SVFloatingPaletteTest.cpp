// Floating palettes: the frame kept on the screen, and the visibility preference.
#include "model/navigator/NavigatorTestSupport.h"

#include "core/services/prefs/SVPreferences.h"
#include "model/navigator/SVFloatingPalette.h"

#include <gtest/gtest.h>

namespace {

using navigatortest::FakePaletteImp;
using Rect = SVGenericRect<int>;

// Each rectangle is x, y, width, height, so this screen runs from 0 to 800 across and from 20 to
// 600 down. The cases cover moving, shrinking and leaving alone on each axis separately.
TEST(SVFloatingPaletteTest, KeepOnScreenPutsTheFrameOntoTheScreen)
{
    struct Case {
        const char* name;
        Rect frame;
        Rect screen;
        Rect expected;
    };
    const Rect screen{0, 20, 800, 580};
    // In the first case x = 900 lies past the end at 800, so x becomes 800 - 200 = 600. In the
    // last, the height of 900 is cut to 580 and y goes to 20, while x stays. An x of -50 stays
    // too, because part of the frame still shows.
    const std::vector<Case> cases = {
        {"narrower, wholly beyond the end on x: its end meets the screen's", {900, 100, 200, 300}, screen,
         {600, 100, 200, 300}},
        {"wider than the screen: as wide, at the start", {900, 100, 1000, 300}, screen, {0, 100, 800, 300}},
        {"inside: unchanged", {100, 100, 200, 300}, screen, {100, 100, 200, 300}},
        {"overlapping with y above the screen: y moves, x stays", {-50, 0, 200, 300}, screen, {0, 20, 200, 300}},
        {"overlapping, x inside: only y moves", {300, 5, 200, 300}, screen, {300, 20, 200, 300}},
        {"no screen: the size at the origin", {300, 5, 200, 300}, {0, 0, 0, 0}, {0, 0, 200, 300}},
        {"too tall and ending below: shrinks to the screen", {10, 100, 200, 900}, screen, {10, 20, 200, 580}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sv::navigator::KeepOnScreen(c.frame, c.screen), c.expected) << c.name;
}

// Has no window until a test fills `imp`, so one palette can be tried both without and with a
// window.
class TestPalette : public SVFloatingPalette {
public:
    std::string GetVisibilityKey() const override { return "Test Palette Visible"; }
    SVFloatingPaletteImp* GetImp() const override { return imp.get(); }
    std::unique_ptr<FakePaletteImp> imp;
};

TEST(SVFloatingPaletteTest, ShowKeepsTheWindowOnScreenAndThePreferenceFollows)
{
    SVScopedPreferences preferences;
    TestPalette palette;
    EXPECT_FALSE(palette.WasVisible());
    EXPECT_FALSE(palette.IsVisible());
    EXPECT_EQ(palette.GetFrame(), Rect::Zero());
    palette.Show();
    EXPECT_TRUE(palette.WasVisible()) << "stored even without a window";

    palette.imp = std::make_unique<FakePaletteImp>();
    palette.Show();
    EXPECT_EQ(palette.imp->frameSets, 0) << "a frame on the screen is not set again";
    EXPECT_TRUE(palette.IsVisible());
    palette.Hide();
    EXPECT_FALSE(palette.WasVisible());

    // This frame would end at 1000 across and 900 down; the expected one ends at 800 and 600, with
    // its size kept.
    palette.imp->frame = {700, 500, 300, 400};
    palette.Show();
    EXPECT_EQ(palette.GetFrame(), (Rect{500, 200, 300, 400}));
    EXPECT_EQ(palette.imp->frameSets, 1);
    // The window goes away without Hide(), so the preference changes only when SaveVisible()
    // copies the window's state into it.
    palette.imp->visible = false;
    palette.SaveVisible();
    EXPECT_FALSE(palette.WasVisible());
}

} // namespace
