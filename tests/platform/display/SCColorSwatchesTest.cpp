/*
 * Checks the colour swatches, the palette that lays them out, the pictures drawn for them and the
 * colours handed to Qt's colour dialog. A swatch is added to a palette either from a context menu
 * item, with a handler for clicks, or from a colour and a QAction that a click triggers. The
 * palette is the parent of its swatches, so the tests hold plain pointers to them and must keep
 * the palette alive. Layout and hover tests need a shown palette, and hover is judged from the
 * pixels of a grab.
 */
#include "platform/display/SCColorSwatches.h"

#include "core/services/display/SVContextMenuItem.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "platform/convert/SCColorConversion.h"

#include <QAction>
#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using sv::platform::AddColorSwatchForColor;
using sv::platform::AddColorSwatchForMenuItem;
using sv::platform::MakeColorPaletteViewController;
using sv::platform::PillForColor;

// Whether the two images are one pixel for pixel.
bool SameImage(const QImage& a, const QImage& b) {
    // QImage compares unequal when the formats differ, so both are brought to one format first.
    return a.size() == b.size() && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

TEST(SCColorSwatchesTest, AMenuItemsSwatchCarriesItsTitleTagAndCheckAndItsColourWhenItIsAColourItem) {
    struct Case {
        const char* name;
        SVContextMenuItem item;
        SVColor tint;
        bool pill;
    };
    const SVColor green(0x1234, 0xFFFF, 0x0000);
    // Colours are written with four hex digits a channel, so #FFFF00000000 is (0xFFFF, 0, 0). The
    // last item holds a colour string too, but without the "color" mark before it: it gets the
    // black tint and no picture.
    const std::vector<Case> cases{
        {"colour item", SVContextMenuItem("Green", 102, true, true, "color", green.ToHexString()), green, true},
        {"colour item, unchecked", SVContextMenuItem("Red", 101, true, false, "color", "#FFFF00000000"),
         SVColor(0xFFFF, 0, 0), true},
        {"other item", SVContextMenuItem("Cut", 7, true, false, "name Cut", "#FFFF00000000"), SVColor::Black(), false},
    };
    const std::unique_ptr<SCColorPaletteViewController> palette(MakeColorPaletteViewController(1.0));
    int count = 0;
    for (const Case& c : cases) {
        // The handler refers to this pass's vector, while the swatch stays in the palette. The
        // swatch must therefore not be clicked after the pass ends.
        std::vector<int> clicked;
        SCColorSwatch* swatch = AddColorSwatchForMenuItem(
            c.item, *palette, [&clicked](SCColorSwatch& sender) { clicked.push_back(sender.GetTag()); });
        ASSERT_NE(swatch, nullptr) << c.name;
        EXPECT_EQ(palette->GetSwatchCount(), ++count) << c.name;
        EXPECT_EQ(swatch->parentWidget(), palette.get()) << c.name;
        EXPECT_EQ(swatch->toolTip().toStdString(), c.item.GetTitle().GetText()) << c.name;
        EXPECT_EQ(swatch->GetTag(), c.item.GetCommandID()) << c.name;
        EXPECT_EQ(swatch->isChecked(), c.item.IsChecked()) << c.name;
        EXPECT_EQ(swatch->GetTint(), c.tint) << c.name;
        if (c.pill) {
            EXPECT_TRUE(SameImage(swatch->GetImage(), PillForColor(c.tint, 18, 2))) << c.name;
            // Measured in points, so it is 18 by 18 whatever the pixel ratio of the picture.
            EXPECT_EQ(swatch->GetImage().deviceIndependentSize(), QSizeF(18, 18)) << c.name;
            EXPECT_EQ(swatch->iconSize(), QSize(18, 18)) << c.name;
        } else {
            EXPECT_TRUE(swatch->GetImage().isNull()) << c.name;
            EXPECT_TRUE(swatch->icon().isNull()) << c.name;
        }
        swatch->click();
        EXPECT_EQ(clicked, std::vector<int>{c.item.GetCommandID()}) << c.name;
    }
}

TEST(SCColorSwatchesTest, AColoursSwatchIsNamedAfterItAndTriggersItsMenuItemWhileTheItemLives) {
    const std::unique_ptr<SCColorPaletteViewController> palette(MakeColorPaletteViewController(2.0));
    const SVColor blue(0, 0, 0xFFFF);
    auto item = std::make_unique<QAction>(QStringLiteral("Highlight"));
    item->setData(5015);
    item->setCheckable(true);
    item->setChecked(true);
    const QSignalSpy triggered(item.get(), &QAction::triggered);

    SCColorSwatch* swatch = AddColorSwatchForColor(blue, *palette, *item);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(palette->GetSwatchCount(), 1);
    EXPECT_FALSE(swatch->toolTip().isEmpty());
    EXPECT_EQ(swatch->toolTip(), sv::platform::ColorName(blue));
    EXPECT_EQ(swatch->accessibleName(), swatch->toolTip());
    EXPECT_EQ(swatch->GetTag(), 5015);
    EXPECT_FALSE(swatch->isChecked()) << "the swatch does not copy the item's state";
    EXPECT_TRUE(swatch->isEnabled());
    EXPECT_EQ(swatch->GetTint(), blue);
    EXPECT_TRUE(SameImage(swatch->GetImage(), PillForColor(blue, 18, 2)));

    swatch->click();
    EXPECT_EQ(triggered.count(), 1);
    // Destroying the action must also cut the swatch's link to it, or the next click would reach a
    // dead object.
    item.reset();
    swatch->click();  // the item is gone: nothing to trigger
    EXPECT_EQ(palette->GetSwatchCount(), 1);
}

} // namespace

namespace {

// The palette of the colours shown as a window of its own, active, so that hovering rings.
struct ShownPalette {
    explicit ShownPalette(double indent, const std::vector<SVColor>& colors) : palette(MakeColorPaletteViewController(indent)) {
        for (std::size_t i = 0; i < colors.size(); ++i) {
            auto item = std::make_unique<QAction>(QStringLiteral("Colour"));
            item->setData(static_cast<int>(100 + i));
            // The swatch triggers the action only while it lives, so the action is kept in items;
            // moving the pointer does not move the action itself.
            swatches.push_back(AddColorSwatchForColor(colors[i], *palette, *item));
            items.push_back(std::move(item));
        }
        palette->resize(palette->sizeHint());
        palette->show();
        palette->activateWindow();
    }
    // Waits, since the window system may activate the window some time after it was asked to.
    bool Active() const { return QTest::qWaitForWindowActive(palette.get()); }

    // Declared first and so destroyed last: the actions go before the swatches, which must bear
    // losing them.
    std::unique_ptr<SCColorPaletteViewController> palette;
    std::vector<std::unique_ptr<QAction>> items;
    std::vector<SCColorSwatch*> swatches;
};

// The pixels of the swatch's grab where the ring lies: across the middle row, over the first
// one and a half points of the pill's image (centred in the button), left of the pill itself.
std::vector<QColor> RingZone(SCColorSwatch& swatch) {
    // The grab is in device pixels, while widget sizes are in points. When left is a whole number,
    // a ratio of 2 gives a zone of three pixels (2 x 1.5) and a ratio of 1 gives one.
    const QImage shot = swatch.grab().toImage();
    const double scale = shot.devicePixelRatio();
    const double left = (swatch.width() - swatch.iconSize().width()) / 2.0;
    std::vector<QColor> zone;
    for (int x = static_cast<int>(left * scale); x < static_cast<int>((left + 1.5) * scale); ++x)
        zone.push_back(shot.pixelColor(x, static_cast<int>(swatch.height() / 2.0 * scale)));
    return zone;
}

// Whether a pixel of the zone has the accent's hue (the ring blends into the background).
bool ShowsHue(const std::vector<QColor>& zone, const QColor& accent) {
    return std::any_of(zone.begin(), zone.end(), [&](const QColor& pixel) {
        // Near grey the hue means little, and Qt answers -1 for a colour without one, so weakly
        // coloured pixels are passed over first.
        return pixel.hsvSaturation() > 60 && std::abs(pixel.hsvHue() - accent.hsvHue()) < 20;
    });
}

// The darkest lightness of the zone, and whether the zone is grey throughout.
int Darkest(const std::vector<QColor>& zone) {
    int darkest = 255;
    for (const QColor& pixel : zone)
        darkest = std::min(darkest, pixel.lightness());
    return darkest;
}
bool AllGrey(const std::vector<QColor>& zone) {
    return std::all_of(zone.begin(), zone.end(), [](const QColor& pixel) { return pixel.hsvSaturation() < 30; });
}

TEST(SCColorSwatchesTest, ThePaletteIsInsetTwoStepsInAllShiftedByItsIndentAndLaysSevenSwatchesARow) {
    const std::vector<SVColor> colors(14, SVColor(0xFFFF, 0, 0));
    // A step is 12 points. The leading inset is the indent times the step and the trailing one
    // what is left of 24: 1.0 gives 12 and 12, 2.0 gives 24 and 0, so the width is the same for
    // both.
    for (const auto& [indent, leading, trailing] : {std::tuple{1.0, 12, 12}, std::tuple{2.0, 24, 0}}) {
        ShownPalette shown(indent, colors);
        EXPECT_EQ(shown.palette->GetLeadingInset(), leading) << indent;
        EXPECT_EQ(shown.palette->GetTrailingInset(), trailing) << indent;
        EXPECT_EQ(shown.palette->width(), leading + trailing + 7 * SCColorSwatch::kWidth) << indent;
        EXPECT_EQ(shown.swatches.front()->x(), leading) << indent;
        // QRect's right() is x + width - 1, hence the extra 1.
        EXPECT_EQ(shown.palette->width() - shown.swatches[6]->geometry().right() - 1, trailing) << indent;
        // Fourteen fill two rows exactly; the eighth starts the second.
        EXPECT_EQ(shown.swatches[6]->y(), shown.swatches[0]->y()) << indent;
        EXPECT_GT(shown.swatches[7]->y(), shown.swatches[0]->y()) << indent;
        EXPECT_EQ(shown.swatches[7]->x(), leading) << indent;
        EXPECT_EQ(shown.swatches[13]->y(), shown.swatches[7]->y()) << indent;
    }
}

TEST(SCColorSwatchesTest, HoveringRingsTheSwatchInTheAccentForTheCurrentColourAndLeavingRestoresThePill) {
    // Red pills, so that the accent's blue and the neutral grey stand out from them.
    const SVColor red(0xFFFF, 0, 0);
    // Indent 1.0 leaves 12 points free at the left, which the test uses to park the pointer off
    // both swatches.
    ShownPalette shown(1.0, {red, red});
    ASSERT_TRUE(shown.Active());
    SCColorSwatch& current = *shown.swatches[0];
    SCColorSwatch& other = *shown.swatches[1];
    current.setChecked(true);
    const QColor accent = current.palette().color(QPalette::Active, QPalette::Highlight);
    // ShowsHue ignores pixels of low saturation, so a grey accent could not be found and the test
    // would say nothing about the ring.
    ASSERT_GT(accent.hsvSaturation(), 100) << "the style's accent must be a colour";

    // The current colour: the accent's ring while the pointer is over it, the plain pill after.
    QImage plain = current.grab().toImage();
    EXPECT_FALSE(ShowsHue(RingZone(current), accent));
    QTest::mouseMove(&current, current.rect().center());
    // Repainting follows the mouse events in the event loop, so the test polls for up to five
    // seconds instead of looking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsHue(RingZone(current), accent); }, 5000));
    QTest::mouseMove(shown.palette.get(), QPoint(1, shown.palette->height() - 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SameImage(current.grab().toImage(), plain); }, 5000));

    // Any other: a neutral ring, darker than what the zone showed, never the accent.
    plain = other.grab().toImage();
    const int before = Darkest(RingZone(other));
    QTest::mouseMove(&other, other.rect().center());
    // Compared with the zone's own earlier value, since the background depends on the style; the
    // margin of 15 keeps small differences from counting as a ring.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Darkest(RingZone(other)) < before - 15; }, 5000));
    EXPECT_TRUE(AllGrey(RingZone(other)));
    QTest::mouseMove(shown.palette.get(), QPoint(1, shown.palette->height() - 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SameImage(other.grab().toImage(), plain); }, 5000));
}

TEST(SCColorSwatchesTest, ThePaletteBecomesTheColourDialogsCustomColoursInPaletteOrder) {
    const std::vector<SVColor> colors{SVColor(0xFFFF, 0, 0), SVColor(0, 0xFFFF, 0), SVColor(0x1111, 0x2222, 0x3333)};
    // Custom colours are static in QColorDialog, so what is set here stays until the later call
    // without a list overwrites it.
    sv::platform::InstallPaletteCustomColors(&colors);
    for (std::size_t i = 0; i < colors.size(); ++i)
        EXPECT_EQ(QColorDialog::customColor(static_cast<int>(i)), sv::platform::ToQColor(colors[i])) << i;

    sv::platform::InstallPaletteCustomColors();
    const std::vector<SVColor>& palette = SVColorMenuMgr::GetPaletteColors();
    // An empty palette would let the loop below pass without a check. The loop stops at the
    // smaller of the dialog's slots and the palette's size.
    ASSERT_FALSE(palette.empty());
    for (int i = 0; i < std::min<int>(QColorDialog::customCount(), static_cast<int>(palette.size())); ++i)
        EXPECT_EQ(QColorDialog::customColor(i), sv::platform::ToQColor(palette[static_cast<std::size_t>(i)])) << i;
}

TEST(SCColorSwatchesTest, TheColourBarIsFiveByTwentyOfTheColourOrBlackWithoutOne) {
    const SVColor blue(0, 0, 0xFFFF);
    // Both entries must have one type for the list to be deduced, so the null case spells out its
    // pair.
    for (const auto& [color, fill] : {std::pair{&blue, QColor(0, 0, 255)}, std::pair<const SVColor*, QColor>{nullptr, Qt::black}}) {
        const QImage bar = SCColorSwatchTransformer::TransformedValue(color);
        ASSERT_EQ(bar.size(), QSize(5, 20));
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x)
                ASSERT_EQ(bar.pixelColor(x, y), fill) << x << "," << y;
    }
    // Checked while compiling, so the function has to stay constexpr.
    static_assert(!SCColorSwatchTransformer::AllowsReverseTransformation());
}

} // namespace
