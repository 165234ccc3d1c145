/*
 * Fills the character report's controls from a prefs object and the script's cast, and writes the
 * choices back to that object on saving. The cast is read afresh at each load, so the stored
 * character may no longer be in it.
 */
#include "model/reports/dialogs/SVCharacterReportDialog.h"

#include "model/cast/SVCastList.h"
#include "model/documents/SVSPDocument.h"
#include "model/reports/prefs/SVCharacterReportPrefs.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"

#include <algorithm>

SVCharacterReportDialog::SVCharacterReportDialog(int kind, SVSPDocument* document)
    : SVReportDialog(kind, document), mPrefs(std::make_shared<SVCharacterReportPrefs>()) {}

SVCharacterReportDialog::~SVCharacterReportDialog() = default;

// Without a document or a script the list is empty.
std::vector<std::string> SVCharacterReportDialog::GetCastNames() const {
    std::vector<std::string> names;
    SVScript* script = GetDocument() ? GetDocument()->GetScript() : nullptr;
    if (!script)
        return names;
    for (const SVCastMember& member : SVCastListUtils(script).GetScriptCastList())
        names.push_back(member.GetName());
    // Plain string comparison puts capitals ahead of small letters, so "Zoe" comes before "adam".
    std::sort(names.begin(), names.end());
    return names;
}

void SVCharacterReportDialog::LoadControls() {
    FillFontList(mPrefs->GetFontName());
    const std::vector<std::string> names = GetCastNames();
    // An empty cast leaves the character control as it was. Otherwise the first name is selected
    // here as the fallback for the stored one.
    if (!names.empty()) {
        SetCharacterList(names);
        SelectCharacter(names.front());
    }
    SelectFontName(mPrefs->GetFontName());
    // A stored name the list lacks leaves the first one selected.
    if (std::find(names.begin(), names.end(), mPrefs->GetCharacterName()) != names.end())
        SelectCharacter(mPrefs->GetCharacterName());
    SetSceneHeadingChk(mPrefs->GetIncludeSceneHeadings());
    SetDialogueChk(mPrefs->GetIncludeDialogue());
    SetArcBeatsChk(mPrefs->GetIncludeArcBeats());
}

void SVCharacterReportDialog::SaveControls() {
    mPrefs->SetFontName(GetSelectedFontName());
    // With no character selected this stores an empty name.
    mPrefs->SetCharacterName(GetSelectedCharacter());
    mPrefs->SetIncludeSceneHeadings(GetSceneHeadingChk());
    mPrefs->SetIncludeDialogue(GetDialogueChk());
    mPrefs->SetIncludeArcBeats(GetArcBeatsChk());
}

std::shared_ptr<SVReportPrefs> SVCharacterReportDialog::GetPrefs() const { return mPrefs; }
