/*
 * Lets a scene pane trigger its script's scene list rebuild.
 */
#include "model/textpanes/SVScriptScenePane.h"

#include "model/script/SVScript.h"

void SVScriptScenePane::BuildSceneList() const
{
    if (SVScript* script = GetSceneScript())
        script->BuildSceneList();
}
