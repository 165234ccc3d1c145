/*
 * Checks that a colour picker starts its dialog from the colour it is given and hands back the
 * chosen one, and that the installed factory makes such pickers. A function stands in for the
 * dialog; it notes each starting colour and confirms only while answer holds a value.
 */
#include "platform/display/SCColorPicker.h"

#include "platform/convert/SCColorConversion.h"
#include "support/fakes/SVFakeApp.h"

#include <QColor>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

TEST(SCColorPickerTest, APickStartsFromTheGivenColourAndACancelAnswersTheInvalidColour) {
    SVFakeApp app;
    std::vector<QColor> starts;
    std::optional<QColor> answer;
    SCColorPicker picker([&](const QColor& initial, QColor& chosen) {
        starts.push_back(initial);
        if (answer)
            chosen = *answer;
        return answer.has_value();
    });
    EXPECT_EQ(picker.GetColor(), SVColor::Black());

    answer = QColor(10, 20, 30);
    const SVColor start = SVColor::Olive();
    EXPECT_EQ(picker.PickColor(&start), SVColor::FromRGB8(10, 20, 30));
    answer.reset();
    EXPECT_EQ(picker.PickColor(&start), SVColor::InvalidColor());
    EXPECT_FALSE(picker.PickColor(nullptr).IsValid());
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], sv::platform::ToQColor(start));
    // Without a given colour the dialog starts from NoColor.
    EXPECT_EQ(starts[2], sv::platform::ToQColor(SVColor::NoColor()));
    // Picking leaves the held colour alone.
    EXPECT_EQ(picker.GetColor(), SVColor::Black());
}

TEST(SCColorPickerTest, TheInstalledFactoryMakesPlatformPickers) {
    // An earlier test may have left a factory in place, so it is cleared before the check that
    // there is none.
    SVColorPickerFactory::Reset();
    EXPECT_FALSE(SVColorPickerFactory::GetInstance());
    sv::platform::InstallColorPickerFactory();
    ASSERT_TRUE(SVColorPickerFactory::GetInstance());
    EXPECT_NE(dynamic_cast<SCColorPicker*>(SVColorPickerFactory::GetInstance()->NewColorPicker().get()), nullptr);
    SVColorPickerFactory::Reset();
}
