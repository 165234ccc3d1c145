#pragma once

class SVScenePane;
class SVSceneCopyScrap;
class SVScript;

// Scenes dropped on a scene pane before the scene at an index, as one undo step: from another
// script a copy; from the pane's own script a move, but only while every held index still names
// the scene whose text the scrap holds (the script may have changed while the drag ran), else a
// copy. The dropped scenes become the selection and "Drag and Drop Scene" is posted.
class SVScenePaneDrop {
public:
    static constexpr int kActionID = 1003;

    SVScenePaneDrop(SVScenePane& pane, SVScript& script) : mPane(pane), mScript(script) {}
    // Nothing when the scrap refuses the index.
    void Drop(const SVSceneCopyScrap& scrap, int index);

private:
    bool HoldsCurrentScenes(const SVSceneCopyScrap& scrap) const;

    SVScenePane& mPane;
    SVScript& mScript;
};
