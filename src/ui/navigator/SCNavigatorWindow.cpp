/*
 * Looks up, for a panel name, the class names of the two panes and a tab index, in a table built
 * on the first call.
 */
#include "ui/navigator/SCNavigatorWindow.h"

#include "model/navigator/SVNavigator.h"

#include <map>

SCNavigatorWindow::Panels SCNavigatorWindow::PanelsFor(const std::string& panelName)
{
    static const std::map<std::string, Panels> panels = {
        {"Scenes", {"SCNavSceneDynamicController", "SCNavScenePropertiesController", 0}},
        {"ScriptNotes", {"SCNavScriptNoteNavigatorController", "SCNavScriptNoteController", 1}},
        // The older name of the script notes has their pane but no table of its own.
        {"Notes", {kPlaceholder, "SCNavScriptNoteController", 1}},
        {"Characters", {"SCNavCharactersNavigatorController", "SCNavCharactersController", 2}},
        {"Tags", {"SCNavTagsDynamicController", "SCNavTagsController", 3}},
    };
    const auto found = panels.find(panelName);
    // An unknown name gets index 0, the same as "Scenes", and "Notes" shares its empty top, so
    // only a placeholder in bottom marks a name as unknown.
    return found == panels.end() ? Panels{kPlaceholder, kPlaceholder, 0} : found->second;
}

SCNavigatorWindow::SCNavigatorWindow() = default;

SCNavigatorWindow::~SCNavigatorWindow() = default;

SVNavigatorBase* SCNavigatorWindow::GetNavigator()
{
    return SVNavigator::GetInstance();
}
