/*
 * Shows and stores the title of one scene, using the title font derived from the pane's font. A
 * commit arrives through SetAttributedText as plain text in SetText, which records the undo step,
 * writes the title and rebuilds the scene list. The other selected scenes only join the undo
 * record; their titles stay as they are.
 */
#include "model/panes/areas/SVSceneTitleEditableArea.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/pagination/printing/SVCardTextStyles.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/areas/SVSceneAreaText.h"
#include "model/panes/SVScenePane.h"
#include "model/script/SVScript.h"

#include <vector>

SVSceneTitleEditableArea::SVSceneTitleEditableArea(SVScenePane& pane, int sceneIndex,
                                                   const SVGenericPoint<int>& clickPoint)
    : SVScenePaneEditableArea(pane, sceneIndex, clickPoint, sv::GetSceneTitleFontSpec(pane.GetFont(), false))
{
}

SVGenericRect<int> SVSceneTitleEditableArea::GetRect()
{
    return GetPane()->GetTitleRect(GetSceneIndex());
}

void SVSceneTitleEditableArea::AdjustRect(SVGenericRect<int>& rect)
{
    GetPane()->AdjustEditorRect(rect);
}

std::string SVSceneTitleEditableArea::GetText() const
{
    return GetScene().GetTitle();
}

void SVSceneTitleEditableArea::GetAttributedText(SVAttributedString& out) const
{
    out = sv::scenearea::OneRunText(GetText(), sv::GetSceneTitleFontSpec(GetPane()->GetFont(), false));
}

int SVSceneTitleEditableArea::GetFieldKind() const
{
    return sv::scenefield::kTitle;
}

void SVSceneTitleEditableArea::SetText(const std::string& text)
{
    SVScript* script = GetPane()->GetSceneScript();
    if (!script)
        return;
    const SVScene edited = GetScene();
    // The step restores its first scene: the edited one goes first.
    std::vector<SVScene> scenes{edited};
    // The test keeps the edited scene from being listed twice: with scenes 2, 5 and 7 selected and
    // 5 edited, the list is 5, 2, 7.
    for (const SVScene& scene : GetPane()->GetSelectedScenes())
        if (scene != edited)
            scenes.push_back(scene);
    const SVUndoRecordingScope step(script, kActionID);
    // Notified before SetTitle, while the scenes still hold their old state; the scope lasts to
    // the end of the method and covers the rebuild too.
    script->NotifyUndoStep(kActionID, &scenes);
    edited.SetTitle(WithoutLineBreaks(text));
    script->ForceBuildSceneList();
}
