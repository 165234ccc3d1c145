#pragma once

#include "core/services/display/SVContextMenuItem.h"

#include <QString>

#include <functional>
#include <string>

class QIcon;
class QMenu;

// Fills the lane strip's menus from the panel model's items. A command id of 0 is a separator;
// any other item shows its title with capitals applied (in the title's font when it has one) and,
// for the one-letter image names "d", "e", "f" and "g", the theme's "format-indent-more",
// "format-indent-less", "go-up" and "go-down" icon (the title alone where the theme has none). A
// disabled item shows disabled and runs nothing; a "popup" item only opens its submenu; any other
// item carries its command id as the action's data and its checked flag, and runs `perform` with
// the entry (its command and the style id beside it) when chosen. Main thread only.
class SCOutlineEditorPanelMenu {
public:
    using Perform = std::function<void(const SVContextMenuItem& entry)>;

    static constexpr char kPopupKind[] = "popup";

    // The item's title as a menu shows it: capitals applied, every "&" doubled.
    static QString Title(const SVContextMenuItem& item);
    // The theme icon name of an image name; empty for any other name.
    static QString ThemeIconName(const std::string& imageName);
    // Adds the item; with children (the lane's context menu) its children become a submenu of
    // one level, each added the same way.
    static void AddItem(QMenu& menu, const SVContextMenuItem::Ptr& item, bool withChildren, const Perform& perform);
    static void AddItems(QMenu& menu, const SVContextMenuItem::List& items, bool withChildren, const Perform& perform);
};
