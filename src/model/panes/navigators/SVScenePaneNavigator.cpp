/*
 * Turns requests to go to a scene or note into selecting and scrolling in a scene pane. A note is
 * first resolved to its anchor position and then to the scene there. If the pane is of another
 * type, nothing happens.
 */
#include "model/panes/navigators/SVScenePaneNavigator.h"

#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/panes/SVScenePane.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

SVScenePane* SVScenePaneNavigator::GetPane() const
{
    return dynamic_cast<SVScenePane*>(mPane);
}

void SVScenePaneNavigator::NavigateToScene(int sceneIndex)
{
    if (SVScenePane* pane = GetPane()) {
        pane->SelectScene(sceneIndex);
        pane->ScrollItemToTop(sceneIndex);
    }
}

void SVScenePaneNavigator::NavigateToScriptNote(int noteID, bool reveal)
{
    SVScenePane* pane = GetPane();
    SVScript* script = pane ? pane->GetSceneScript() : nullptr;
    SVSPText* text = script ? script->GetText() : nullptr;
    const std::shared_ptr<SVScriptNoteMgr> notes = text ? text->GetScriptNoteMgr() : nullptr;
    if (!notes || !notes->GetScriptNote(noteID))
        return;
    const int start = notes->GetAnchorStart(noteID);
    // A negative start means there is no position to look up, so the selection stays as it was.
    if (start < 0)
        return;
    const int scene = script->GetSceneIndexAt(start);
    pane->SelectScene(scene);
    // The scene is selected either way; reveal decides only about scrolling.
    if (reveal)
        pane->ScrollItemToTop(scene);
}
