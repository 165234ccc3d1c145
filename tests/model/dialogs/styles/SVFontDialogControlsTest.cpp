#include "model/dialogs/styles/SVFontDialogControls.h"

#include "core/text/formats/SVFontDesc.h"

#include <gtest/gtest.h>

namespace {

using Controls = SVFontDialogControls;
using Check = SVFontDialogControls::Check;

// What the controls show for a format: undefined fields blank, undefined style bits mixed, both
// capitalisation bits (or an undefined one) "Mixed".
TEST(SVFontDialogControlsTest, AFormatShowsInTheControls)
{
    SVFontDesc mixed;
    mixed.SVFontSpec::SetStyle(0x1 | 0x8000);
    mixed.SetValidStyles(0x1 | 0x4 | 0x8000 | 0x10000);
    const Controls shown = Controls::Show(mixed);
    EXPECT_FALSE(shown.font);
    EXPECT_EQ(shown.size, 0);
    EXPECT_FALSE(shown.textColor);
    EXPECT_EQ(shown.bold, Check::On);
    EXPECT_EQ(shown.italic, Check::Mixed);
    EXPECT_EQ(shown.underline, Check::Off);
    EXPECT_EQ(shown.caps, Controls::kAllCaps);

    struct Case {
        std::uint64_t style;
        std::uint64_t defined;
        int caps;
    };
    const Case cases[] = {
        {0, 0x18000, Controls::kAsTyped},
        {0x10000, 0x18000, Controls::kAllLowercase},
        {0x18000, 0x18000, Controls::kCapsMixed},
        {0, 0x8000, Controls::kCapsMixed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Controls::CapsFor(c.style, c.defined), c.caps) << c.style << " " << c.defined;
}

// The format made from the controls: a mixed box leaves its bit undefined, "Mixed" both caps bits,
// As Typed clears both; size 0 stays undefined, 250 becomes the current size (written back), 1 and
// 200 stand; the no-colour text colour becomes black; an empty well defines nothing.
TEST(SVFontDialogControlsTest, TheControlsMakeAFormat)
{
    SVFontDesc pending;
    pending.SVFontSpec::SetStyle(0x8000);
    pending.SetValidStyles(0x8000);
    Controls controls;
    controls.bold = Check::Mixed;
    controls.italic = Check::On;
    controls.caps = Controls::kAsTyped;
    SVFontDesc made = controls.Make(pending, 12);
    EXPECT_EQ(made.GetValidStyles() & 0x1, 0u);
    EXPECT_TRUE(made.HasStyles(0x2));
    EXPECT_EQ(made.GetStyle() & 0x18000, 0u);
    EXPECT_EQ(made.GetValidStyles() & 0x18000, 0x18000u);
    EXPECT_FALSE(made.IsSizeValid());
    EXPECT_FALSE(made.IsFontValid());
    EXPECT_FALSE(made.IsTextColorValid());
    EXPECT_FALSE(made.IsBackgroundColorValid());

    controls.caps = Controls::kCapsMixed;
    EXPECT_EQ(controls.Make(pending, 12).GetValidStyles() & 0x18000, 0u);

    const int sizes[][2] = {{250, 12}, {1, 1}, {200, 200}, {-3, 12}};
    for (const auto& [typed, applied] : sizes) {
        controls.size = typed;
        made = controls.Make(pending, 12);
        EXPECT_EQ(made.GetSize(), applied) << typed;
        EXPECT_EQ(controls.size, applied) << typed;
    }

    controls.textColor = SVColor(SVColor::kNoColorChannel, SVColor::kNoColorChannel, SVColor::kNoColorChannel);
    controls.highlight = SVColor::White();
    made = controls.Make(pending, 12);
    EXPECT_TRUE(made.IsTextColorValid());
    EXPECT_TRUE(made.GetTextColor() == SVColor::Black());
    EXPECT_TRUE(made.IsBackgroundColorValid());
}

} // namespace
