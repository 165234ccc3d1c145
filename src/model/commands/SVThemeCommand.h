#pragma once

#include "core/services/commands/SVCommand.h"

#include <string>

// Switches the colour theme of the whole program: 1000 "Day Mode", 1001 "Night Mode", 1002
// "Midnight Mode". Its item shows as on while its theme is current (the item's own id decides,
// as the shared menu items and segments carry it); the enabled flag is left to the validator.
// Made by the command factories for one validation or one execution.
class SVThemeCommand : public SVCommandImp {
public:
    static constexpr char kThemeChanged[] = "Theme changed";

    explicit SVThemeCommand(int commandID) : mCommandID(commandID) {}

    // The theme of a command id; empty for an id without one.
    static std::string ThemeNameForCommand(int commandID);

    // Makes the theme current and posts "Theme changed" (no sender); an id without a theme does
    // nothing. True either way.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

    int GetCommandID() const { return mCommandID; }

private:
    int mCommandID;
};
