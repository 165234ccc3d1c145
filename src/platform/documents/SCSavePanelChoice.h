#pragma once

#include <string>
#include <utility>

// What the writer chose in a save panel: the path, and the type of the format picked in the
// panel's list. Several formats share an extension (".txt"), so the type is not the path's to
// tell; an empty type leaves it to the path's extension.
struct SCSavePanelChoice {
    SCSavePanelChoice(std::string chosenPath = std::string(), std::string chosenType = std::string())
        : path(std::move(chosenPath)), type(std::move(chosenType)) {}

    std::string path;
    std::string type;
};
