#include "model/galleytext/graphics/UpdateEngineHighlightColor.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/galleytext/graphics/ScopedSelectionColor.h"

#include <gtest/gtest.h>

namespace {

void ExpectFill(double red, double green, double blue, double alpha) {
    const gal_rgba* fill = gal_get_hilite_fill();
    // Ends the helper before a missing fill is dereferenced.
    ASSERT_NE(fill, nullptr);
    EXPECT_DOUBLE_EQ(fill->red, red);
    EXPECT_DOUBLE_EQ(fill->green, green);
    EXPECT_DOUBLE_EQ(fill->blue, blue);
    EXPECT_DOUBLE_EQ(fill->alpha, alpha);
}

TEST(EngineHighlight, FillIsThePlatformSelectionColourInUnitChannels) {
    struct Case {
        SVColor color;
        double red, green, blue, alpha;
    };
    // Channels are divided by 65535, so 32768 becomes about 0.500008 and not 0.5. The alpha of 0.5
    // is exact in a float, so it survives the strict comparison.
    const Case cases[] = {
        {SVColor(65535, 32768, 0), 1.0, 32768.0 / 65535, 0.0, 1.0},
        {SVColor(SVColor(0, 0, 65535), 0.5f), 0.0, 0.0, 1.0, 0.5},
        {SVColor::Black(), 0.0, 0.0, 0.0, 1.0},
    };
    ScopedSelectionColor selection(SVColor::White());
    for (const Case& c : cases) {
        selection.Set(c.color);
        UpdateEngineHighlightColor();
        ExpectFill(c.red, c.green, c.blue, c.alpha);
    }
}

TEST(EngineHighlight, FollowerSetsTheFillAndFollowsThemeChanges) {
    ScopedSelectionColor selection(SVColor(65535, 0, 0));
    // With the fill cleared first, the red found below can only come from the follower's
    // construction.
    gal_set_hilite_fill(nullptr);
    SVEngineHighlightFollower follower;
    ExpectFill(1, 0, 0, 1);

    // A night theme brings another selection colour with its appearance.
    selection.Set(SVColor(0, 65535, 0));
    SVNotificationCenter::GetInstance().PostNotification("Theme changed");
    ExpectFill(0, 1, 0, 1);

    // Other notifications leave the fill alone.
    selection.Set(SVColor(0, 0, 65535));
    SVNotificationCenter::GetInstance().PostNotification("Text Changed");
    ExpectFill(0, 1, 0, 1);
    EXPECT_TRUE(SVNotificationCenter::GetInstance().IsRegistered(&follower));
}

} // namespace
