/*
 * Flips one optional line of the outline rows and copies the new state into the document's card
 * settings. Update and Execute share the IsAvailable test, so an unknown field number neither
 * enables the item nor changes the pane.
 */
#include "model/panes/commands/SVHideShowOutlineFieldCommand.h"

#include "model/panes/SVOutlinePane.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

bool SVHideShowOutlineFieldCommand::IsAvailable()
{
    return mPane && mField >= SVOutlinePane::kTitleSwitch && mField <= SVOutlinePane::kActionSwitch;
}

bool SVHideShowOutlineFieldCommand::Update(SVCommandUIObject& uiObject)
{
    const bool available = IsAvailable();
    uiObject.SetEnabled(available);
    if (available)
        uiObject.SetTitle(mPane->GetFieldMenuTitle(mField));
    return available;
}

bool SVHideShowOutlineFieldCommand::Execute()
{
    if (!IsAvailable())
        return false;
    // Read before the switch, because showing or hiding a line can change which rows are in view;
    // RevealItem uses it afterwards.
    const int firstVisible = mPane->GetFirstVisibleSceneIndex();
    SVScript* script = mPane->GetSceneScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    bool shown = false;
    switch (mField) {
    case SVOutlinePane::kTitleSwitch:
        shown = !mPane->IsTitleShown();
        mPane->SetTitleShown(shown);
        if (text)
            text->GetCardSettings().showSceneTitle = shown;
        break;
    case SVOutlinePane::kSummarySwitch:
        shown = !mPane->IsSummaryShown();
        mPane->SetSummaryShown(shown);
        if (text)
            text->GetCardSettings().showSummary = shown;
        break;
    // IsAvailable lets only the three switches through, so this branch is the action line.
    default:
        shown = !mPane->IsActionShown();
        mPane->SetActionShown(shown);
        if (text)
            text->GetCardSettings().showAction = shown;
        break;
    }
    mPane->RevealItem(firstVisible);
    // Without a script text the pane alone changes, and no document is marked as modified.
    if (text)
        script->PostDocModified();
    return true;
}
