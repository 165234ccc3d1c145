#pragma once

#include "core/services/display/SVContextMenuItem.h"
#include "core/text/colors/SVColorMenuMgr.h"

#include <functional>
#include <vector>

class QColor;
class QComboBox;
class QMenu;
class QWidget;

// The menu item a colour manager makes; nothing beyond its base but its type.
class SCContextMenuItem : public SVContextMenuItem {
public:
    using SVContextMenuItem::SVContextMenuItem;
};

// The colour manager over Qt: pop-up buttons (QComboBox) and menus filled with the palette, each
// colour with its pill image, and the custom colour picked in a modal QColorDialog. The dialog
// is run by a runner that tests may replace (initial colour in; the confirmed colour, or nothing
// when cancelled, out).
class SCColorMenuMgr : public SVColorMenuMgr {
public:
    using DialogRunner = std::function<bool(const QColor& initial, QColor& chosen)>;

    SCColorMenuMgr();
    explicit SCColorMenuMgr(DialogRunner runner) : mRunner(std::move(runner)) {}

    // Empties the application's colour-picked handler, then runs the dialog from the initial
    // colour; true with the result set when the writer confirmed a colour.
    bool GetCustomColorFromDialog(const SVColor& initial, SVColor& result) override;
    std::shared_ptr<SVContextMenuItem> CreateColorMenuItem(const std::string& title, int colorID, bool checked) override;

    // Replaces the pop-up's items with one per colour (its name and pill), then "Custom...".
    static void FillColorPopUp(QComboBox* popUp, const std::vector<SVColor>* colors = nullptr);
    // Replaces the menu's items with one per colour (its name and pill) carrying the action data
    // (command id), handler and checkability of the menu's first item before the refill, then
    // "Custom..." with those of its last item. A menu without items is left alone.
    static void FillColorMenu(QMenu* menu, const std::vector<SVColor>* colors = nullptr);

    // The modal QColorDialog.
    static bool RunColorDialog(const QColor& initial, QColor& chosen);

private:
    DialogRunner mRunner;
};

class SCColorMenuMgrFactory : public SVColorMenuMgrFactory {
public:
    std::unique_ptr<SVColorMenuMgr> CreateColorMenuMgr() override { return std::make_unique<SCColorMenuMgr>(); }
};

namespace sv::platform {
// Installs SCColorMenuMgrFactory in the colour-manager factory singleton.
void InstallColorMenuMgrFactory();
} // namespace sv::platform
