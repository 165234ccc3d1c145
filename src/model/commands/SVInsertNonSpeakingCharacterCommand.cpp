/*
 * Adds a character who does not speak to the current scene, under a name the user confirms in a
 * dialog. Execute finds the scene, derives a proposal from the selection or the cast list, and
 * passes both to the dialog step, which checks the answer before adding it.
 */
#include "model/commands/SVInsertNonSpeakingCharacterCommand.h"

#include "core/services/dialogs/InputDialogResult.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/commands/NonSpeakerFilter.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

bool SVInsertNonSpeakingCharacterCommand::Execute()
{
    if (!mScript)
        return false;
    const SVScene scene = GetTargetScene();
    // A scene that is not there has no properties to keep the name in.
    if (!scene.IsValid())
        return false;
    AskForName(GetDefaultName(scene), scene);
    return true;
}

bool SVInsertNonSpeakingCharacterCommand::Update(SVCommandUIObject& uiObject)
{
    // Counts the scenes the whole selection touches, whereas Execute works with the current scene
    // alone.
    uiObject.SetEnabled(mScript && mScript->GetScenesFromRange(SVSelectionRangeSpec()).size() == 1);
    return true;
}

std::string SVInsertNonSpeakingCharacterCommand::GetDefaultName(const SVScene& scene) const
{
    const SVSPText* text = mScript ? mScript->GetText() : nullptr;
    std::string selected = text ? text->GetText(SVSelectionRangeSpec(), 0, 0, 0, 0) : std::string();
    if (selected.empty())
        return SVCastListUtils(mScript).GetNewCharacterName(scene);
    // Cutting at '\r' and then at '\n' handles each kind of line break: "ANNA\r\nBOB" gives
    // "ANNA". Without a break, find returns npos and the whole text stays.
    selected = selected.substr(0, selected.find('\r'));
    return selected.substr(0, selected.find('\n'));
}

SVScene SVInsertNonSpeakingCharacterCommand::GetTargetScene() const
{
    return mScript ? mScript->GetScene(mScript->GetCurrentSceneIndex()) : SVScene();
}

// Cancelling, an empty answer and a refused name all end here without a change; Execute still
// returns true.
void SVInsertNonSpeakingCharacterCommand::AskForName(const std::string& name, const SVScene& scene) const
{
    const NonSpeakerFilter filter(scene, mScript);
    const InputDialogResult answer = ShowInputDialog(kPrompt, kTitle, name, "OK", filter);
    if (answer.IsCancelled() || answer.GetText().empty())
        return;
    std::string entered = answer.GetText();
    // Trimmed before the check, so that the name tested is exactly the name added.
    sv::Trim(entered, sv::kTrimSet);
    // The dialog's own filter has been asked already; a dialog without one gets the same check.
    if (!filter.RefusalFor(entered).empty())
        return;
    SVCastListUtils(mScript).AddNonSpeakingCharacter(entered, scene);
}
