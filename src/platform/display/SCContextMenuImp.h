#pragma once

#include "core/services/display/SVContextMenuImp.h"

#include <QtGlobal>

#include <memory>
#include <optional>

class QAction;
class QMenu;
class QWidget;
class SCColorPaletteViewController;

// The context menu over a QMenu. Items become actions that carry their item's command id
// (QAction::data) and their position in the built menu, sub-menus come from children, and
// separators are kept from the menu's edges and from doubling. An item's image text names its
// icon (an image of the resources' "Images" folder, else of the icon theme). A run of colour
// items (kind "color", whose image text is the colour) becomes one "Colors" entry holding a
// palette of swatches; a click on a swatch closes the menu and chooses that item. The menu pops
// up at the point in the active window's coordinates (screen coordinates without one) and runs
// until the writer chooses or dismisses it; a menu without entries is not shown and answers
// nothing.
//
// Qt keeps no menus by id: the id forms show the menus stored in the context-menu factory
// (SVContextMenuFactory::StoreMenu), and an id's texts are the titles of its stored entries.
class SCContextMenuImp : public SVContextMenuImp {
public:
    SCContextMenuImp();
    ~SCContextMenuImp() override;

    std::int32_t ShowMenu(std::int32_t menuID, const SVGenericPoint<int>& location) override;
    std::int32_t ShowMenu(const SVGenericPoint<int>& location) override;
    SVContextMenuItem Track(std::int32_t menuID, const SVGenericPoint<int>& location,
                            const SVContextMenuItem::List& items, bool flag) override;
    SVContextMenuItem Track(const SVGenericPoint<int>& location, const SVContextMenuItem::List& items,
                            bool flag) override;
    std::vector<std::string> GetMenuStrings(std::int32_t menuID) override;

    // Builds the menu for the items, replacing the one built before (whose actions then answer
    // nothing).
    std::unique_ptr<QMenu> BuildMenu(const SVContextMenuItem::List& items, QWidget* parent = nullptr);
    // The item an action of the last built menu stands for; an invalid item for no action, a
    // separator or sub-menu action, or an action of another menu.
    SVContextMenuItem GetChosenItem(const QAction* action) const;

private:
    void Fill(QMenu& menu, const SVContextMenuItem::List& items);
    // Keeps the item for the answer; its position among the kept ones.
    qulonglong Keep(const SVContextMenuItem::Ptr& item);
    void AddPalette(QMenu& menu, SCColorPaletteViewController* palette);
    void ChooseSwatch(qulonglong position);
    // Pops the menu up at the location; the chosen action, or null when it was dismissed or has
    // no entries.
    static QAction* Exec(QMenu& menu, const SVGenericPoint<int>& location);
    // Whether the action belongs to the last built menu.
    bool IsCurrent(const QAction* action) const;

    // The items of the last built menu, by the position their actions carry.
    SVContextMenuItem::List mBuilt;
    // Counts the menus built, so that actions of older menus are told apart.
    qulonglong mGeneration = 0;
    // The position of the colour item whose swatch was clicked, while the menu is up.
    std::optional<qulonglong> mSwatchChoice;
};

// Makes SCContextMenuImp objects.
class SCContextMenuFactory : public SVContextMenuFactory {
public:
    std::unique_ptr<SVContextMenuImp> Create() override;
};

namespace sv::platform {
// Installs SCContextMenuFactory in the context-menu factory singleton.
void InstallContextMenuFactory();
} // namespace sv::platform
