#include "core/services/display/SVContextMenu.h"

#include "core/services/display/SVContextMenuImp.h"

namespace {

// What a dismissed menu answers.
SVContextMenuItem NothingChosen() { return SVContextMenuItem(std::string(), 0, true, false, {}, {}); }

} // namespace

SVContextMenu::SVContextMenu() {
    if (const SVContextMenuFactory::Holder& factory = SVContextMenuFactory::GetInstance())
        mImp = factory->Create();
}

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
