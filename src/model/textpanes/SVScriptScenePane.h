#pragma once

#include "core/services/display/SVScriptPaneInterface.h"

#include <vector>

class SVScene;
class SVScript;

// A script pane that shows scenes of its script: the text panes (the scenes their selection
// touches) and the scene panes (their selected cards or rows). The navigator's panels and the
// scene commands ask it for the scenes it has selected and have it redraw a scene.
class SVScriptScenePane : public virtual SVScriptPaneInterface {
public:
    // The selected scenes, in the pane's order; none without a script.
    virtual std::vector<SVScene> GetSelectedScenes() const = 0;
    // The scene that has the pane's focus; an empty scene when none.
    virtual SVScene GetSelectedScene() const = 0;
    // Draws the scene again where the pane shows it.
    virtual void RedrawScene(const SVScene& scene) = 0;
    // The pane's script model; null without one.
    virtual SVScript* GetSceneScript() const = 0;

    // The script rebuilds its scene list when it is stale; nothing without a script.
    void BuildSceneList() const;
};
