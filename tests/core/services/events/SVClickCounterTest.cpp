#include "core/services/events/SVClickCounter.h"
#include "core/services/events/SVMouseSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

class FixedMouseSettings : public SVMouseSettings {
public:
    explicit FixedMouseSettings(std::chrono::milliseconds interval) : mInterval(interval) {}
    std::chrono::milliseconds GetDoubleClickInterval() const override { return mInterval; }

private:
    std::chrono::milliseconds mInterval;
};

// Installs mouse settings for one test and puts the core's own back afterwards.
class ScopedMouseSettings {
public:
    explicit ScopedMouseSettings(std::chrono::milliseconds interval) {
        SVMouseSettings::GetInstance(std::make_unique<FixedMouseSettings>(interval));
    }
    ~ScopedMouseSettings() { SVMouseSettings::GetInstance(std::make_unique<SVMouseSettings>()); }
    ScopedMouseSettings(const ScopedMouseSettings&) = delete;
    ScopedMouseSettings& operator=(const ScopedMouseSettings&) = delete;
};

} // namespace

TEST(SVMouseSettingsTest, DoubleClickTicksAreMillisecondsOfTheEventClock) {
    EXPECT_EQ(sv::GetDoubleClickTicks(), 500u); // the core's default
    {
        const ScopedMouseSettings settings(std::chrono::milliseconds(400));
        EXPECT_EQ(sv::GetDoubleClickTicks(), 400u);
    }
    {
        const ScopedMouseSettings settings(std::chrono::milliseconds(-5)); // a broken setting
        EXPECT_EQ(sv::GetDoubleClickTicks(), 0u);
    }
    SVMouseSettings::Reset(); // no settings at all: the default
    EXPECT_EQ(sv::GetDoubleClickTicks(), 500u);
    SVMouseSettings::GetInstance(std::make_unique<SVMouseSettings>());
}

TEST(SVClickCounterTest, CountsPressesWithinTheIntervalOfTheSameButton) {
    const ScopedMouseSettings settings(std::chrono::milliseconds(300));
    SVClickCounter counter;
    EXPECT_EQ(counter.Press(0, 1000), 1);
    EXPECT_EQ(counter.Press(0, 1300), 2); // the interval's end still counts
    EXPECT_EQ(counter.Press(0, 1550), 3); // measured from the previous press
    EXPECT_EQ(counter.Press(0, 1851), 1); // too late: a new sequence
    EXPECT_EQ(counter.Press(1, 1900), 1); // another button
    EXPECT_EQ(counter.Press(0, 1950), 1);
    EXPECT_EQ(counter.Press(0, 1940), 1); // a stamp from the past never continues
    counter.Reset();
    EXPECT_EQ(counter.GetCount(), 0);
    EXPECT_EQ(counter.Press(0, 1960), 1);
}

TEST(SVClickCounterTest, GivenIntervalReplacesThePlatforms) {
    SVClickCounter counter;
    EXPECT_EQ(counter.Press(0, 0, 0), 1);
    EXPECT_EQ(counter.Press(0, 0, 0), 2); // same tick
    EXPECT_EQ(counter.Press(0, 1, 0), 1);
}
