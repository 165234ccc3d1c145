#pragma once

#include "ui/toolbar/SCSegmentedControlToolbarItem.h"

#include <array>

// The script window's bookmark segments, by tag: new 2300, next 2302 and previous 2303, each
// running its menu command (the toolbar gives the segments the menu items' actions). Validated through the focused text view in the order previous, new,
// next, as the menus are; with a first responder that is not a text view the control is
// disabled with no segment on, and a veto of the previous-bookmark command disables it without
// asking any command.
class SCBookmarkCtrlToolbarItem : public SCSegmentedControlToolbarItem {
public:
    static constexpr std::array kCommands{2303, 2300, 2302};

    explicit SCBookmarkCtrlToolbarItem(SCCommandRoad& road, QObject* parent = nullptr)
        : SCSegmentedControlToolbarItem(road, QStringLiteral("Bookmark"), TableIDs("Bookmark"), Addressing::kByTag, {},
                                        parent) {}

    void Validate() override { ValidateWithTextView(kCommands, WithoutText{true, true}); }
};
