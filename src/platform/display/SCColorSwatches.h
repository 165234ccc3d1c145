#pragma once

#include "platform/display/SCColorPalette.h"

#include <QImage>

#include <vector>

class QAction;
class QWidget;
class SVColor;
class SVContextMenuItem;

// The swatches of colour palettes in menus: a menu item's swatch (a context menu's colour items)
// and a colour's swatch that stands for a menu item. Swatches show the colour's pill, 18 points
// with a padding of 2.
namespace sv::platform {

inline constexpr double kSwatchPillSize = 18;
inline constexpr double kSwatchPillPadding = 2;

// A new, empty palette, indented by the count (see SCColorPaletteViewController).
SCColorPaletteViewController* MakeColorPaletteViewController(double indentCount, QWidget* parent = nullptr);

// Adds the item's swatch to the palette: its title, tag (the item's command id) and check state,
// clicks running the target; tinted black without an image, or, for an item of kind "color",
// tinted with the item's colour (its image text, RRRRGGGGBBBB hexadecimal) over that colour's pill.
SCColorSwatch* AddColorSwatchForMenuItem(const SVContextMenuItem& item, SCColorPaletteViewController& palette,
                                         SCColorSwatch::Target target);

// Adds a swatch of the colour that does what the menu item does: titled (and tool-tipped) with
// the colour's name, the menu item's command id (its data) as tag, shown, enabled, not checked,
// tinted with the colour over its pill; a click triggers the menu item while it lives.
SCColorSwatch* AddColorSwatchForColor(const SVColor& color, SCColorPaletteViewController& palette, QAction& menuItem);

// Puts the palette's colours, in palette order from slot 0, into the colour dialog's custom
// colours, as many as it has slots (QColorDialog::customCount), so that the custom-colour dialog
// offers them; alpha kept. The launch runs it once.
void InstallPaletteCustomColors(const std::vector<SVColor>* colors = nullptr);

} // namespace sv::platform

// Turns a colour into a narrow colour bar for a view that shows colours as images: 5 x 20
// points, filled with the colour, or with black when there is none. One way only.
class SCColorSwatchTransformer {
public:
    static constexpr int kWidth = 5;
    static constexpr int kHeight = 20;

    static QImage TransformedValue(const SVColor* color);
    static constexpr bool AllowsReverseTransformation() { return false; }
};
