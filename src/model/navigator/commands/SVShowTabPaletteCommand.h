#pragma once

#include "model/navigator/commands/SVCommonPaletteCommand.h"

#include <memory>
#include <string>

class SVNavigatorWindow;

// Opens the navigator on one of its tabs: shows the palette when it is hidden, selects the tab
// and refreshes its table. False when there is no palette.
class SVShowTabPaletteCommand : public SVCommonPaletteCommand {
public:
    explicit SVShowTabPaletteCommand(std::string tab) : mTab(std::move(tab)) {}

    bool Execute() override;
    virtual SVNavigatorWindow* GetPalette() const = 0;
    const std::string& GetTab() const { return mTab; }

    // The application's show-tab action: the command of the tab index (0 scenes, 1 script notes,
    // 2 characters, 3 tags; any other index shows or hides the navigator) runs, then a visible,
    // uncovered navigator window comes to the front. Answers the command's result.
    static bool RunForTabIndex(int index);
    static std::unique_ptr<SVCommandImp> MakeForTabIndex(int index);

private:
    std::string mTab;
};

// The show-tab commands over the navigator palette.
class SVShowTabNavigatorCommand : public SVShowTabPaletteCommand {
public:
    using SVShowTabPaletteCommand::SVShowTabPaletteCommand;
    SVNavigatorWindow* GetPalette() const override;
};

class SVShowSceneNavigatorCommand : public SVShowTabNavigatorCommand {
public:
    SVShowSceneNavigatorCommand() : SVShowTabNavigatorCommand("Scenes") {}
};

class SVShowNoteNavigatorCommand : public SVShowTabNavigatorCommand {
public:
    SVShowNoteNavigatorCommand() : SVShowTabNavigatorCommand("ScriptNotes") {}
};

class SVShowCharacterNavigatorCommand : public SVShowTabNavigatorCommand {
public:
    SVShowCharacterNavigatorCommand() : SVShowTabNavigatorCommand("Characters") {}
};

class SVShowTagsNavigatorCommand : public SVShowTabNavigatorCommand {
public:
    SVShowTagsNavigatorCommand() : SVShowTabNavigatorCommand("Tags") {}
};
