#pragma once

#include "core/services/commands/SVCommand.h"

class SVScenePane;

// Turns the command ids of the menus into the scene pane's commands. Ids of other subsystems'
// commands that the scene panes do not offer, and every id while the script is read-only, give
// a disabled command; an unknown id gives an empty one.
class SVScenePaneCommandFactory {
public:
    SVScenePaneCommandFactory() = default;
    SVScenePaneCommandFactory(const SVScenePaneCommandFactory&) = delete;
    SVScenePaneCommandFactory& operator=(const SVScenePaneCommandFactory&) = delete;
    virtual ~SVScenePaneCommandFactory() = default;

    virtual SVCommand CreateCommand(int commandID, SVScenePane* pane);

    // Whether the scene panes refuse the id.
    static bool IsRefusedID(int commandID);
};
