#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/textpanes/SVScriptScenePane.h"

#include <vector>

class SVScene;
class SVScript;
class SVSPText;

// The script side of a text pane: the scenes of its selection, the scene of its caret, its
// script and its view mode. A pane that shows no script answers no scenes and an empty scene.
class SVScriptDisplay : public SVScriptScenePane {
public:
    SVScriptDisplay() = default;
    SVScriptDisplay(const SVScriptDisplay&) = delete;
    SVScriptDisplay& operator=(const SVScriptDisplay&) = delete;
    virtual ~SVScriptDisplay() = default;

    // The scenes the stored selection touches; a selection that ends just after a paragraph
    // return does not reach into the next scene.
    std::vector<SVScene> GetSelectedScenes() const override;
    // The scene of the selection's moving end; an end just after a paragraph return belongs to
    // the scene the return ends.
    SVScene GetCurrentScene() const;
    SVScene GetSelectedScene() const override;
    // The script text draws its view again.
    void RedrawScene(const SVScene& scene) override;
    // The script of the pane's script text; null without one.
    SVScript* GetScriptOfText() const;
    SVScript* GetSceneScript() const override { return GetScriptOfText(); }

    // The pane's script text; null when it shows another text.
    virtual SVSPText* GetScriptText() const = 0;
    // The pane's stored selection.
    virtual SVGenericRange<int> GetSelectionRange() const = 0;
    bool IsViewModeSet() const { return mViewModeSet; }

protected:
    void MarkViewModeSet() { mViewModeSet = true; }

private:
    bool mViewModeSet = false;
};
