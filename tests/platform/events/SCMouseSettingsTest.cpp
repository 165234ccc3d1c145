/*
 * Checks that the core's double-click time equals Qt's style hint once the platform settings are
 * installed.
 */
#include "platform/events/SCMouseSettings.h"

#include "core/services/events/SVMouseSettings.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <gtest/gtest.h>

#include <memory>

TEST(SCMouseSettingsTest, DoubleClickTicksComeFromTheStyleHints) {
    sv::platform::InstallMouseSettings();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    ASSERT_GT(interval, 0);
    EXPECT_EQ(sv::GetDoubleClickTicks(), static_cast<std::uint64_t>(interval));
    // Hands the shared instance a plain object, so Qt's settings do not stay installed.
    SVMouseSettings::GetInstance(std::make_unique<SVMouseSettings>());
}
