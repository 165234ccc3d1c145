/*
 * Shows context menus through the platform implementation and turns a missing one into the answer
 * of a dismissed menu. The colour functions build on that: one makes the palette entries, the
 * other tracks them and maps the chosen command id back to a colour. The id base links the two,
 * because an id has to have its base removed before it can be looked up in the palette.
 */
#include "core/services/display/SVContextMenu.h"

#include "core/services/display/SVContextMenuImp.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVColorMenuMgr.h"

namespace {

// What a dismissed menu answers.
SVContextMenuItem NothingChosen() { return SVContextMenuItem(std::string(), 0, true, false, {}, {}); }

} // namespace

SVContextMenu::SVContextMenu() {
    // The factory is asked only here, so a menu made before a factory is installed stays without
    // an implementation for its whole life.
    if (const SVContextMenuFactory::Holder& factory = SVContextMenuFactory::GetInstance())
        mImp = factory->Create();
}

// Defined here because the header only forward-declares SVContextMenuImp, and the unique_ptr needs
// the complete type to delete it.
SVContextMenu::~SVContextMenu() = default;

std::int32_t SVContextMenu::TrackMenuID(std::int32_t menuID, const SVGenericPoint<int>& location) {
    return mImp ? mImp->ShowMenu(menuID, location) : 0;
}

std::int32_t SVContextMenu::TrackEmpty(const SVGenericPoint<int>& location) {
    return mImp ? mImp->ShowMenu(location) : 0;
}

SVContextMenuItem SVContextMenu::Track(const SVGenericPoint<int>& location, const SVContextMenuItem::List& items,
                                       bool flag) {
    return mImp ? mImp->Track(location, items, flag) : NothingChosen();
}

SVContextMenuItem SVContextMenu::TrackWithMenuID(std::int32_t menuID, const SVGenericPoint<int>& location,
                                                 const SVContextMenuItem::List& items, bool flag) {
    return mImp ? mImp->Track(menuID, location, items, flag) : NothingChosen();
}

std::vector<std::string> SVContextMenu::GetMenuItems(std::int32_t menuID, int) {
    return mImp ? mImp->GetMenuStrings(menuID) : std::vector<std::string>();
}

namespace {
constexpr char kColorItemName[] = "color";
}

// The base shifts every command id, so several colour sub-menus can share one menu: with base 1000
// the custom entry runs 2442 instead of 1442. A null current colour leaves all entries unchecked.
SVContextMenuItem::List SVContextMenu::BuildColorItems(const SVColor* current, std::int32_t idBase) {
    SVContextMenuItem::List items;
    const std::vector<SVColor>& palette = SVColorMenuMgr::GetPaletteColors();
    bool matched = false;
    for (int position = 0; position < static_cast<int>(palette.size()); ++position) {
        const SVColor& color = palette[static_cast<std::size_t>(position)];
        const bool checked = current && *current == color;
        matched = matched || checked;
        items.push_back(std::make_shared<SVContextMenuItem>(color.GetName(), SVColorMenuMgr::GetPaletteIDAt(position) + idBase,
                                                            true, checked, kColorItemName, color.ToHexString()));
    }
    // This entry has to follow the loop, since matched is final only after the whole palette has
    // been compared.
    items.push_back(std::make_shared<SVContextMenuItem>(std::string(SVColorMenuMgr::kCustomTitle),
                                                        SVColorMenuMgr::kCustomID + idBase, true, current && !matched,
                                                        kColorItemName, SVColor::InvalidColor().ToHexString()));
    return items;
}

SVColor sv::ChooseColorFromMenu(SVColorMenuMgr& manager, const SVGenericPoint<int>& location, const SVColor& current) {
    SVColor result = current;
    // Base 0 keeps the ids equal to the palette's own, so they can be compared and looked up below
    // without subtracting anything. The menu object is a temporary, but the chosen item is a copy
    // that outlives it.
    const SVContextMenuItem chosen = SVContextMenu().Track(location, SVContextMenu::BuildColorItems(&current, 0));
    const std::int32_t id = chosen.GetCommandID();
    if (id == SVColorMenuMgr::kCustomID) {
        SVColor custom = current;
        // The dialog writes into a separate copy, so result stays the current colour unless the
        // dialog reports success.
        if (manager.GetCustomColorFromDialog(current, custom))
            result = custom;
    } else if (id != 0) {
        result = SVColorMenuMgr::GetColorForID(id);
    }
    return result;
}
