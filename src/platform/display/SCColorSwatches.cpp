/*
 * Makes the swatches of menu palettes, either from a context menu item or from a colour that
 * stands in for a QAction, and seeds the colour dialog's custom slots. Both swatch makers set up a
 * swatch without a parent and then add it to the palette, whose layout becomes its owner, so the
 * returned pointer is only borrowed.
 */
#include "platform/display/SCColorSwatches.h"

#include "core/services/display/SVContextMenuItem.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "platform/convert/SCColorConversion.h"

#include <QAction>
#include <QColorDialog>
#include <QPointer>
#include <QString>

#include <algorithm>

namespace sv::platform {
namespace {

constexpr char kColorKind[] = "color";

void ShowColor(SCColorSwatch& swatch, const SVColor& color) {
    swatch.SetTint(color);
    swatch.SetImage(PillForColor(color, kSwatchPillSize, kSwatchPillPadding));
}

} // namespace

SCColorPaletteViewController* MakeColorPaletteViewController(double indentCount, QWidget* parent) {
    return new SCColorPaletteViewController(indentCount, parent);
}

SCColorSwatch* AddColorSwatchForMenuItem(const SVContextMenuItem& item, SCColorPaletteViewController& palette,
                                         SCColorSwatch::Target target) {
    auto* swatch = new SCColorSwatch(QString::fromStdString(item.GetTitle().GetText()), item.GetCommandID(),
                                     item.IsChecked());
    swatch->SetTarget(std::move(target));
    // The item's name serves as its kind; only for a colour item is the user data read as a
    // hexadecimal colour.
    if (item.GetName() == kColorKind)
        ShowColor(*swatch, SVColor::FromHexString(item.GetUserData()));
    palette.AddSwatch(swatch);
    return swatch;
}

SCColorSwatch* AddColorSwatchForColor(const SVColor& color, SCColorPaletteViewController& palette, QAction& menuItem) {
    auto* swatch = new SCColorSwatch(ColorName(color), menuItem.data().toInt(), false);
    swatch->setEnabled(true);
    // The swatch may outlive the action; the QPointer turns null when the action is destroyed, and
    // a click then does nothing.
    swatch->SetTarget([item = QPointer<QAction>(&menuItem)](SCColorSwatch&) {
        if (item)
            item->trigger();
    });
    ShowColor(*swatch, color);
    palette.AddSwatch(swatch);
    return swatch;
}

void InstallPaletteCustomColors(const std::vector<SVColor>* colors) {
    const std::vector<SVColor>& palette = colors ? *colors : SVColorMenuMgr::GetPaletteColors();
    // With 16 slots, 20 colours fill them all and the last 4 are left out, while 10 colours fill
    // slots 0 to 9 and leave the others as they were.
    const int count = std::min(QColorDialog::customCount(), static_cast<int>(palette.size()));
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, ToQColor(palette[static_cast<std::size_t>(i)]));
}

} // namespace sv::platform

QImage SCColorSwatchTransformer::TransformedValue(const SVColor* color) {
    // QImage leaves new pixels uninitialised, so the fill has to cover the whole bar; the format
    // keeps the colour's alpha.
    QImage bar(kWidth, kHeight, QImage::Format_ARGB32);
    bar.fill(color ? sv::platform::ToQColor(*color) : QColor(Qt::black));
    return bar;
}
