#include "platform/display/SCColorSwatches.h"

#include "core/services/display/SVContextMenuItem.h"
#include "core/text/colors/SVColor.h"
#include "platform/convert/SCColorConversion.h"

#include <QAction>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sv::platform::AddColorSwatchForColor;
using sv::platform::AddColorSwatchForMenuItem;
using sv::platform::MakeColorPaletteViewController;
using sv::platform::PillForColor;

// Whether the two images are one pixel for pixel.
bool SameImage(const QImage& a, const QImage& b) {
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
    const std::vector<Case> cases{
        {"colour item", SVContextMenuItem("Green", 102, true, true, "color", green.ToHexString()), green, true},
        {"colour item, unchecked", SVContextMenuItem("Red", 101, true, false, "color", "#FFFF00000000"),
         SVColor(0xFFFF, 0, 0), true},
        {"other item", SVContextMenuItem("Cut", 7, true, false, "name Cut", "#FFFF00000000"), SVColor::Black(), false},
    };
    const std::unique_ptr<SCColorPaletteViewController> palette(MakeColorPaletteViewController(1.0));
    int count = 0;
    for (const Case& c : cases) {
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
    item.reset();
    swatch->click();  // the item is gone: nothing to trigger
    EXPECT_EQ(palette->GetSwatchCount(), 1);
}

} // namespace
