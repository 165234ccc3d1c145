#pragma once

class QMenuBar;

// The menus of a menu bar whose items come from data: the View menu's appearances (-5, sub-menu
// 50509) and the Format menu's font families (-6, sub-menu 5000), each filled when the menu bar is
// built and again when it is about to show and its list has changed since; and the Tools menu
// (-9), whose "Table Read…" reads "Speech Control…". Every item of a filled menu carries its
// sub-menu's command id (50510, 50001) and the handler of the sub-menu's first item as it was
// built; titles from data show their "&".
namespace sv::ui::menus {

// The appearance sub-menu: "System", a separator, then the visible colour themes in table order.
void InitAppearanceMenu(QMenuBar* menuBar);
// The font sub-menu: one item per family of the font manager, in its order.
void InitFontMenu(QMenuBar* menuBar);
void UpdateToolsMenu(QMenuBar* menuBar);
// The three above, and the two filled menus kept current when they open.
void InstallDataMenus(QMenuBar* menuBar);

} // namespace sv::ui::menus
