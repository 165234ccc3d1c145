// A scene's cached cast list built again by the cast-list rules, and every scene's at once.

#include "model/script/castlist/SVCastListUtils.h"

#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScene.h"
#include "model/script/SVScript.h"

void SVScene::RebuildCastList() const
{
    SVScript* script = GetScript();
    if (!script)
        return;
    const SVCastListUtils rules(script);
    SVCastList castList = rules.BuildSceneCastList(*this);
    rules.SortBySortOption(castList);
    SVSPParagraphRun* run = castList.IsEmpty() ? GetProperties() : GetPropertiesForEdit();
    if (!run)
        return;
    run->SetCastList(castList);
    run->SetCastListBuilt(true);
}

void SVScript::RefreshAllCastLists()
{
    // The records are copied first: a rebuild posts nothing that changes the list, but the loop
    // must not depend on that.
    const SceneVector scenes = mScenes;
    for (const SVScene& scene : scenes)
        scene.RebuildCastList();
}
