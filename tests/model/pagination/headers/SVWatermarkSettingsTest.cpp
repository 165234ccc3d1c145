#include "model/pagination/headers/SVWatermarkSettings.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <gtest/gtest.h>

namespace {

class SVWatermarkSettingsTest : public GalleyEngineFixture {};

TEST_F(SVWatermarkSettingsTest, NewSettingsHoldTheDefaults)
{
    const SVWatermarkSettings settings;
    EXPECT_EQ(settings.GetOpacity(), 70);
    EXPECT_EQ(settings.GetPosition(), "Diagonal Descending");
    EXPECT_EQ(settings.GetImageName(), "");
    EXPECT_EQ(settings.GetImageHeight(), 144);
    ASSERT_NE(settings.GetText(), nullptr);
    EXPECT_EQ(settings.GetPlainText(), "");
    EXPECT_TRUE(settings.GetDistribution().empty());
}

TEST_F(SVWatermarkSettingsTest, TheTextIsReplacedWholeAndCopiedIn)
{
    SVWatermarkSettings settings;
    settings.SetPlainText("DRAFT");
    EXPECT_EQ(settings.GetPlainText(), "DRAFT");
    settings.SetPlainText("CONFIDENTIAL – ÉTÉ");
    EXPECT_EQ(settings.GetPlainText(), "CONFIDENTIAL – ÉTÉ");
    settings.SetPlainText("");
    EXPECT_EQ(settings.GetPlainText(), "");

    SVGalleyText source;
    source.InsertText("copied", SVRangeSpec(0), false, false);
    SVGalleyText* own = settings.GetText();
    settings.SetText(source);
    EXPECT_EQ(settings.GetText(), own);
    EXPECT_EQ(settings.GetPlainText(), "copied");
    source.InsertText("more ", SVRangeSpec(0), false, false);
    EXPECT_EQ(settings.GetPlainText(), "copied");
    settings.SetText(*settings.GetText());
    EXPECT_EQ(settings.GetPlainText(), "copied");
}

TEST_F(SVWatermarkSettingsTest, TheStoredValuesAreKeptAsGiven)
{
    SVWatermarkSettings settings;
    settings.SetOpacity(25);
    settings.SetPosition("Horizontal");
    settings.SetImageName("stamp.png");
    settings.SetImageHeight(72);
    std::vector<std::string> names{"Agent", "Studio"};
    settings.SetDistribution(names);
    names.push_back("changed after");
    EXPECT_EQ(settings.GetOpacity(), 25);
    EXPECT_EQ(settings.GetPosition(), "Horizontal");
    EXPECT_EQ(settings.GetImageName(), "stamp.png");
    EXPECT_EQ(settings.GetImageHeight(), 72);
    EXPECT_EQ(settings.GetDistribution(), (std::vector<std::string>{"Agent", "Studio"}));
}

} // namespace
