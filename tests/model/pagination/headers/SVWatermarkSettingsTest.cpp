/*
 * Checks the defaults of new watermark settings, the storing of plain values, and the ownership of
 * the watermark text. The settings keep one SVGalleyText of their own, so setting a text changes
 * its content and leaves the object, and pointers to it, in place. Several tests rely on that by
 * comparing pointers as well as plain text.
 */
#include "model/pagination/headers/SVWatermarkSettings.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <gtest/gtest.h>

#include <functional>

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
    // Taken before SetText so that the comparison afterwards can tell copying into the existing
    // text from swapping in another object.
    SVGalleyText* own = settings.GetText();
    settings.SetText(source);
    EXPECT_EQ(settings.GetText(), own);
    EXPECT_EQ(settings.GetPlainText(), "copied");
    source.InsertText("more ", SVRangeSpec(0), false, false);
    EXPECT_EQ(settings.GetPlainText(), "copied");
    // Here source and target are the same object; a copy that emptied the target before reading
    // the source would lose "copied".
    settings.SetText(*settings.GetText());
    EXPECT_EQ(settings.GetPlainText(), "copied");
}

// The text is made when first asked for: whatever comes first on new settings (reading the
// text, replacing it, copying another in, editing it in place) gives what it gives on settings
// whose text was already made, and the text made stays the settings' own.
TEST_F(SVWatermarkSettingsTest, WhateverUsesTheTextFirstFindsWhatAMadeTextGives)
{
    SVGalleyText source;
    source.InsertText("copied", SVRangeSpec(0), false, false);
    struct Use {
        const char* name;
        std::function<void(SVWatermarkSettings&)> first;
    };
    // Each entry is the first operation on the text and runs on two settings, so it must not
    // depend on an earlier call. The third captures the source by reference and copies from it
    // both times.
    const Use uses[] = {
        {"plain text", [](SVWatermarkSettings& s) { EXPECT_EQ(s.GetPlainText(), ""); }},
        {"replaced", [](SVWatermarkSettings& s) { s.SetPlainText("DRAFT"); }},
        {"copied in", [&](SVWatermarkSettings& s) { s.SetText(source); }},
        {"edited in place", [](SVWatermarkSettings& s) { s.GetText()->InsertText("x", SVRangeSpec(0), false, false); }},
    };
    for (const Use& use : uses) {
        SCOPED_TRACE(use.name);
        SVWatermarkSettings made;
        // GetText makes the text here, ahead of the operation under test. The fresh settings below
        // must not be asked for anything before use.first, or both objects would take the same
        // path.
        const SVGalleyText* madeText = made.GetText();
        SVWatermarkSettings fresh;
        use.first(made);
        use.first(fresh);
        EXPECT_EQ(made.GetText(), madeText);
        const SVGalleyText* freshText = fresh.GetText();
        ASSERT_NE(freshText, nullptr);
        // A second request must return the same object; making a new text on each call would lose
        // edits and leave callers with stale pointers.
        EXPECT_EQ(fresh.GetText(), freshText);
        EXPECT_EQ(fresh.GetPlainText(), made.GetPlainText());
        EXPECT_EQ(freshText->GetTextSize(), madeText->GetTextSize());
    }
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
    // Changing the caller's vector after the call shows that the settings hold their own copy of
    // the list.
    names.push_back("changed after");
    EXPECT_EQ(settings.GetOpacity(), 25);
    EXPECT_EQ(settings.GetPosition(), "Horizontal");
    EXPECT_EQ(settings.GetImageName(), "stamp.png");
    EXPECT_EQ(settings.GetImageHeight(), 72);
    EXPECT_EQ(settings.GetDistribution(), (std::vector<std::string>{"Agent", "Studio"}));
}

} // namespace
