#pragma once

#include "core/services/commands/SVCommand.h"

#include <cstdint>

// The command behind the Find and the Go To menu items: it shows the find window's Find tab
// (1400) or its Go To tab (1406). Any other id does nothing.
class SVFindReplaceCommand : public SVCommandImp {
public:
    static constexpr std::int32_t kFindCommand = 1400;
    static constexpr std::int32_t kGotoCommand = 1406;

    explicit SVFindReplaceCommand(std::int32_t commandID) : mCommandID(commandID) {}

    bool IsAvailable() override { return true; }
    // Records the usage event and shows the tab; false for an id of neither command. Nothing is
    // shown while the application has no find window.
    bool Execute() override;
    // Enables the item.
    bool Update(SVCommandUIObject& uiObject) override;

    // A holder with a new command of the id, as the command factories make it.
    static SVCommand Make(std::int32_t commandID);
    // Adds the rows of both ids to the table every text pane's factory shares.
    static void AddToTextPanes();

private:
    std::int32_t mCommandID;
};
