#include "model/galleytext/graphics/UpdateEngineHighlightColor.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVSystemColorsImp.h"
#include "galley/glue/gal_context.h"
#include "galley/records/gal_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The platform's selection colour, changed by the test as an appearance change would.
class SwitchableSelectionColor : public SVSystemColorsImp {
public:
    static SVColor& Current() {
        static SVColor color;
        return color;
    }
    SVColor GetSelectionColor() const override { return Current(); }
};

// Installs the switchable colour and puts the engine's fill back afterwards.
class EngineHighlight : public ::testing::Test {
protected:
    void SetUp() override {
        if (const gal_rgba* fill = gal_get_hilite_fill())
            mKept = *fill;
        SVAbstractSingleton<SVSystemColorsImp>::GetInstance(std::make_unique<SwitchableSelectionColor>());
    }
    void TearDown() override {
        SVAbstractSingleton<SVSystemColorsImp>::Reset();
        SVAbstractSingleton<SVSystemColorsImp>::SetCreator(nullptr);
        gal_set_hilite_fill(mKept ? &*mKept : nullptr);
    }

    static void ExpectFill(double red, double green, double blue, double alpha) {
        const gal_rgba* fill = gal_get_hilite_fill();
        ASSERT_NE(fill, nullptr);
        EXPECT_DOUBLE_EQ(fill->red, red);
        EXPECT_DOUBLE_EQ(fill->green, green);
        EXPECT_DOUBLE_EQ(fill->blue, blue);
        EXPECT_DOUBLE_EQ(fill->alpha, alpha);
    }

    std::optional<gal_rgba> mKept;
};

TEST_F(EngineHighlight, FillIsThePlatformSelectionColourInUnitChannels) {
    struct Case {
        SVColor color;
        double red, green, blue, alpha;
    };
    const Case cases[] = {
        {SVColor(65535, 32768, 0), 1.0, 32768.0 / 65535, 0.0, 1.0},
        {SVColor(SVColor(0, 0, 65535), 0.5f), 0.0, 0.0, 1.0, 0.5},
        {SVColor::Black(), 0.0, 0.0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SwitchableSelectionColor::Current() = c.color;
        UpdateEngineHighlightColor();
        ExpectFill(c.red, c.green, c.blue, c.alpha);
    }
}

TEST_F(EngineHighlight, FollowerSetsTheFillAndFollowsThemeChanges) {
    gal_set_hilite_fill(nullptr);
    SwitchableSelectionColor::Current() = SVColor(65535, 0, 0);
    {
        SVEngineHighlightFollower follower;
        ExpectFill(1, 0, 0, 1);

        // A night theme brings another selection colour with its appearance.
        SwitchableSelectionColor::Current() = SVColor(0, 65535, 0);
        SVNotificationCenter::GetInstance().PostNotification("Theme changed");
        ExpectFill(0, 1, 0, 1);

        SwitchableSelectionColor::Current() = SVColor(0, 0, 65535);
        SVNotificationCenter::GetInstance().PostNotification("Text Changed");
        ExpectFill(0, 1, 0, 1);
    }
    // Once the follower is gone, theme changes no longer reach the engine.
    SVNotificationCenter::GetInstance().PostNotification("Theme changed");
    ExpectFill(0, 1, 0, 1);
}

} // namespace
