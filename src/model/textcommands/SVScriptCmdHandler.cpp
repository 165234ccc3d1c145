/*
 * Edits whole scenes of a script through its text and the clipboard. Copying leaves two forms
 * there, the joined text and a scene scrap, and pasting scenes reads only the scrap. Deleting,
 * cutting and pasting each run inside a recording scope on the script's text, which makes them one
 * undo step.
 */
#include "model/textcommands/SVScriptCmdHandler.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/commands/SVTextCommand.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/scrap/SVSceneCopyScrap.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVTargetScriptLengthCommand.h"

#include <memory>

SVScriptCmdHandler::SVScriptCmdHandler(SVScript* script)
    : SVGalleyCmdHandlerWithImages(script ? script->GetText() : nullptr), mScript(script)
{
}

SVGalleyText* SVScriptCmdHandler::GetText() const
{
    return mScript ? mScript->GetText() : nullptr;
}

void SVScriptCmdHandler::DeleteScenes(const std::vector<SVScene>& scenes)
{
    if (!mScript || !mScript->GetText())
        return;
    const SVUndoRecordingScope step(mScript->GetText(), kDeleteScenesUndo);
    mScript->DeleteScenes(scenes);
}

void SVScriptCmdHandler::CopyScenes(const std::vector<SVScene>& scenes)
{
    SVSPText* text = mScript ? mScript->GetText() : nullptr;
    if (!text || scenes.empty())
        return;
    // The scenes' text joined in the order given, in a text with the script's formats.
    const std::unique_ptr<SVGalleyText> joined = text->CreateTextFromRange(SVRangeSpec(0, 0), true);
    std::vector<int> indexes;
    for (const SVScene& scene : scenes) {
        const SVGenericRange<int> range = scene.GetRange();
        // An unresolved range (start 0x7fffffff) or an empty one is skipped, so such a scene adds
        // neither text nor an index.
        if (range.start == 0x7fffffff || range.end <= range.start)
            continue;
        const std::unique_ptr<SVGalleyText> copy = text->CreateTextFromRange(SVRangeSpec(range.start, range.end), true);
        // Each scene is pasted at the current end of the joined text: after a first scene of 120
        // characters, the second goes in at 120. This keeps the caller's order.
        joined->PasteText(copy.get(), SVRangeSpec(joined->GetTextSize()), false, false, 0);
        const int index = mScript->FindSceneIndex(scene);
        // An index equal to the scene count or above names no scene of the script. The text of
        // such a scene is still copied, but the scrap leaves it out.
        if (index < mScript->GetSceneCount())
            indexes.push_back(index);
    }
    if (joined->GetTextSize() == 0)
        return;
    // The text goes first, on a cleared clipboard; the scene scrap is then added beside it.
    SVCopyCommand(joined.get())
        .CopyRangeToClipboard(sv::textinterface::range::DOCUMENT, SVGalleyScrapText::kOriginCopy);
    if (!indexes.empty())
        SVSceneCopyScrap(*mScript, indexes).PutOnClipboard(0);
}

void SVScriptCmdHandler::CutScenes(const std::vector<SVScene>& scenes)
{
    if (!mScript || !mScript->GetText())
        return;
    const SVUndoRecordingScope step(mScript->GetText(), kCutScenesUndo);
    CopyScenes(scenes);
    mScript->DeleteScenes(scenes);
}

void SVScriptCmdHandler::PasteScenes(int index)
{
    if (!mScript || !mScript->GetText())
        return;
    SVSceneCopyScrap scrap;
    // Read first: a damaged scrap throws before anything changes.
    scrap.GetFromClipboard(0);
    // Leaving before the scope opens means that a clipboard without scenes starts no undo step.
    if (scrap.GetSceneCount() == 0)
        return;
    {
        const SVUndoRecordingScope step(mScript->GetText(), kPasteScenesUndo);
        // The scrap goes in after the given scene: index 2 pastes at position 3, and -1 pastes at
        // the front.
        mScript->PasteScenes(scrap, index + 1);
    }
    mScript->ForceBuildSceneList();
}

void SVScriptCmdHandler::TargetScriptLength()
{
    SVTargetScriptLengthCommand(mScript).Execute();
}

bool SVScriptCmdHandler::UpdateTargetScriptLengthCommand(SVCommandUIObjectImp* ui)
{
    ui->SetEnabled(true);
    return true;
}
