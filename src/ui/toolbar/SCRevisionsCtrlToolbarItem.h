#pragma once

#include "ui/toolbar/SCSegmentedControlStyleItem.h"

#include <array>

// The script window's text style segments (bold, italic, underline, all capitals, strike-out),
// validated command by command through the focused text view, as the menus are. With a first
// responder that is not a text view the control is disabled and its segments keep their state;
// a veto of bold disables it without asking any command.
class SCRevisionsCtrlToolbarItem : public SCSegmentedControlStyleItem {
public:
    // The commands in the order they are validated.
    static constexpr std::array kCommands{402, 403, 404, 1906, 1903};

    explicit SCRevisionsCtrlToolbarItem(SCCommandRoad& road, QObject* parent = nullptr)
        : SCSegmentedControlStyleItem(road, parent) {}

    void Validate() override { ValidateWithTextView(kCommands, WithoutText{true, false}); }
};
