#pragma once

#include "platform/display/SCColorPalette.h"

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

} // namespace sv::platform
