/*
 * Checks the settings of a text against the engine state behind them: attribute bits, colours,
 * scale and the flags the text keeps itself. Most tests set a value through the text object and
 * then read it back both from the object and from the engine, so that a getter answering from a
 * stale copy would fail. The fixture's text records change notices and view invalidations, which
 * shows when a setter asks for layout or redrawing.
 */
#include "model/galleytext/text/FormatTestText.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "support/recording/SVRecordingObserver.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace {

class SVGalleyTextAttributesTest : public FormatTextFixture {
protected:
    // Reads the engine's attribute word directly, so a check does not depend on the getter being
    // tested.
    bool Bit(int64_t bit) { return (gal_get_attributes(text.GetGalleyRef()) & bit) != 0; }
};

TEST_F(SVGalleyTextAttributesTest, AreImagesShownFollowsSetShowImagesAndTheInvertedSetter)
{
    EXPECT_TRUE(text.AreImagesShown());
    text.SetShowImages(false);
    EXPECT_FALSE(text.AreImagesShown());
    EXPECT_TRUE(Bit(0x4000000));
    // The menu command toggles through the pair.
    text.SetShowImages(!text.AreImagesShown());
    EXPECT_TRUE(text.AreImagesShown());
    // This setter takes the opposite sense of the bit it is named after: false sets the bit and
    // hides the images, true clears it and shows them.
    text.SetAttribute0x4000000(false);
    EXPECT_FALSE(text.AreImagesShown());
    text.SetAttribute0x4000000(true);
    EXPECT_TRUE(text.AreImagesShown());
    EXPECT_FALSE(Bit(0x4000000));
}

// One row of the flag test: a setter and getter pair with the attribute bit both must agree on.
// Two rows may share a bit, as the two 0x800 forms do.
struct FlagCase {
    const char* name;
    int64_t bit;
    // False for a flag whose on state clears the bit: showing hidden text clears 0x40 and hiding
    // it sets 0x40.
    bool setMeansBitSet;
    std::function<void(SVGalleyText&, bool)> set;
    std::function<bool(const SVGalleyText&)> get;
};

TEST_F(SVGalleyTextAttributesTest, EachFlagIsItsAttributeBitAndLeavesTheOthers)
{
    const std::vector<FlagCase> cases = {
        {"smart quotes", 0x800, true, [](SVGalleyText& t, bool on) { t.SetSmartQuotes(on); },
         [](const SVGalleyText& t) { return t.UsesSmartQuotes(); }},
        {"0x800 form", 0x800, true, [](SVGalleyText& t, bool on) { t.SetAttribute0x800(on); },
         [](const SVGalleyText& t) { return t.GetAttribute0x800(); }},
        {"invisibles", 0x80, true, [](SVGalleyText& t, bool on) { t.SetShowInvisibles(on); },
         [](const SVGalleyText& t) { return t.GetShowInvisibles(); }},
        {"0x80 form", 0x80, true, [](SVGalleyText& t, bool on) { t.SetAttribute0x80(on); },
         [](const SVGalleyText& t) { return t.GetAttribute0x80(); }},
        {"printing page", 0x200000, true, [](SVGalleyText& t, bool on) { t.SetPrintingPage(on); },
         [](const SVGalleyText& t) { return t.IsPrintingPage(); }},
        {"hidden text shown", 0x40, false,
         [](SVGalleyText& t, bool on) {
             t.SetShouldDisplayHiddenText(on ? SVGalleyHiddenText::kShow : SVGalleyHiddenText::kHide);
         },
         [](const SVGalleyText& t) { return t.ShouldDisplayHiddenText(); }},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine's own recalculation bit may follow a change of the display.
        const int64_t kept = ~(c.bit | gal_attr_recalc);
        const int64_t others = gal_get_attributes(text.GetGalleyRef()) & kept;
        // Going on, off and on again crosses the flag in both directions whatever state it started
        // in.
        for (const bool on : {true, false, true}) {
            c.set(text, on);
            EXPECT_EQ(c.get(text), on);
            // With setMeansBitSet false the expectation turns round: on gives true == false, so
            // the bit must be clear, and off gives false == false, so it must be set.
            EXPECT_EQ(Bit(c.bit), on == c.setMeansBitSet);
            EXPECT_EQ(gal_get_attributes(text.GetGalleyRef()) & kept, others);
        }
        // Leaves the bit clear for either sense of flag, so rows sharing a bit start alike and the
        // printing check after the loop finds its bit off.
        c.set(text, !c.setMeansBitSet);
    }
    text.SetEngineFlag8(true);
    EXPECT_TRUE(Bit(0x8));
    EXPECT_FALSE(text.IsPrintingPage());
    // Setting the bit behind the text's back shows that IsPrintingPage reads the engine's word.
    gal_set_attributes(text.GetGalleyRef(), gal_get_attributes(text.GetGalleyRef()) | 0x200000);
    EXPECT_TRUE(text.IsPrintingPage());
    EXPECT_TRUE(text.SupportsHiddenText());
}

TEST_F(SVGalleyTextAttributesTest, ShowingInvisiblesAndPrintingAPageNoteALayoutChangeAndRedrawOnlyWhenTheyChange)
{
    for (const auto& set : {std::function<void(bool)>([&](bool on) { text.SetShowInvisibles(on); }),
             std::function<void(bool)>([&](bool on) { text.SetPrintingPage(on); })}) {
        text.notices.clear();
        text.viewInvalidations = 0;
        set(true);
        set(true);
        set(false);
        // Three calls make two changes, since the second set(true) finds the flag already on. Each
        // change gives one notice of kind 4 and one invalidation.
        EXPECT_EQ(text.notices, (std::vector<int>{4, 4}));
        EXPECT_EQ(text.viewInvalidations, 2);
    }
}

TEST_F(SVGalleyTextAttributesTest, TheBackgroundIsTheEnginesAndTheTextColourIsKept)
{
    const SVColor page = SVThemes::SVTheme().GetColor("PageColor");
    EXPECT_EQ(text.GetDefaultBackgroundColor(), page);
    EXPECT_EQ(text.GetDefaultTextColor(), SVThemes::SVTheme().GetColor("TextColor"));

    text.SetBackgroundColor(SVColor(1000, 20000, 65535));
    color_value engine{};
    gal_get_background(text.GetGalleyRef(), &engine);
    EXPECT_EQ(engine.green, 20000);
    EXPECT_EQ(text.GetBackgroundColor(), SVColor(1000, 20000, 65535));
    // NoColor is accepted and brings back the theme's page colour, whereas InvalidColor is refused
    // with an exception.
    text.SetBackgroundColor(SVColor::NoColor());
    EXPECT_EQ(text.GetBackgroundColor(), page);
    EXPECT_THROW(text.SetBackgroundColor(SVColor::InvalidColor()), std::invalid_argument);

    EXPECT_EQ(text.GetTextColor(), SVColor::Black());
    text.SetTextColor(SVColor::Blue());
    EXPECT_EQ(text.GetTextColor(), SVColor::Blue());
    text.SetInvisiblesColor(SVColor::Red());
    EXPECT_EQ(text.GetInvisiblesColor(), SVColor::Red());
}

TEST_F(SVGalleyTextAttributesTest, TheScaleIsTheEnginesRatioInThousandthsAndItsChangeIsPosted)
{
    EXPECT_EQ(text.GetScale(), 1000);
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, SVGalleyTextNotifications::kAppearanceChanged);
    text.SetScale(1500);
    scale_record scale{};
    gal_get_scale(text.GetGalleyRef(), &scale);
    // The engine keeps the ratio as numerator in the high 16 bits and denominator in the low 16,
    // in lowest terms: 1500/1000 becomes 3/2.
    EXPECT_EQ(scale.scale, (3 << 16) | 2);
    EXPECT_EQ(text.GetScale(), 1500);
    text.SetEngineScale(333);
    EXPECT_EQ(text.GetEngineScale(), 333);
    text.SetScale(1000);
    gal_get_scale(text.GetGalleyRef(), &scale);
    // Full size is stored as zero, not as the ratio 1/1.
    EXPECT_EQ(scale.scale, 0);
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
    // One post for each of the three changes, 1500, 333 and 1000, so SetEngineScale posts as
    // SetScale does.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].sender, static_cast<SVSubject*>(&text));

    // A ratio that divides.
    scale.scale = -((2 << 16) | 1);
    gal_set_scale(text.GetGalleyRef(), &scale, 0);
    EXPECT_EQ(text.GetScale(), 500);
    EXPECT_THROW(text.SetScale(0), std::invalid_argument);
    EXPECT_THROW(text.SetScale(40001), std::out_of_range);
}

TEST_F(SVGalleyTextAttributesTest, ScaledRectanglesKeepTheirEdgesTogether)
{
    EXPECT_EQ(SVGalleyText::ScaleRect({10, 20, 30, 40}, 1.5), SVGenericRect<int>(15, 30, 45, 60));
    // The shared edge at 3 scales to 1.5 and must round the same way for both rectangles, or a gap
    // or overlap of one unit would appear between them.
    const SVGenericRect<int> left = SVGalleyText::ScaleRect({0, 0, 3, 3}, 0.5);
    const SVGenericRect<int> right = SVGalleyText::ScaleRect({3, 0, 3, 3}, 0.5);
    EXPECT_EQ(left.Right(), right.x);
    EXPECT_THROW(SVGalleyText::ScaleRect({0, 0, 1, 1}, std::numeric_limits<double>::infinity()), std::invalid_argument);
}

TEST_F(SVGalleyTextAttributesTest, TheTextsOwnFlagsAreKeptAsGiven)
{
    EXPECT_FALSE(text.IsReadOnly());
    text.SetReadOnly(true);
    EXPECT_TRUE(text.IsReadOnly());
    // SetLockFlag returns the flag's previous value, which is why setting true gives false and the
    // following call gives true.
    EXPECT_FALSE(text.SetLockFlag(true));
    EXPECT_TRUE(text.SetLockFlag(false));
    EXPECT_FALSE(text.GetLockFlag());
    // Bit 16 of the given value is dropped; the lower bits come back unchanged.
    text.SetFitPageToView(0x10101);
    EXPECT_EQ(text.GetFitPageToView(), 0x0101);
    text.SetWatermarkText("DRAFT", true);
    EXPECT_EQ(text.GetWatermarkText(), "");
}

} // namespace
