/*
 * Copies the font name and three section switches from the preferences to the controls and back.
 * The constructor makes the preferences object, and GetPrefs hands out that same object, so
 * changes in the controls reach its holder when SaveControls runs.
 */
#include "model/reports/dialogs/SVStatReportSheet.h"

#include "model/reports/prefs/SVStatisticsReportPrefs.h"

SVStatReportSheet::SVStatReportSheet(int kind, SVSPDocument* document)
    : SVReportDialog(kind, document), mPrefs(std::make_shared<SVStatisticsReportPrefs>()) {}

SVStatReportSheet::~SVStatReportSheet() = default;

void SVStatReportSheet::LoadControls() {
    FillFontList(mPrefs->GetFontName());
    SetCharacterChk(mPrefs->GetIncludeCharacters());
    SetSceneChk(mPrefs->GetIncludeScenes());
    SetProfanityChk(mPrefs->GetIncludeProfanity());
}

void SVStatReportSheet::SaveControls() {
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetIncludeCharacters(GetCharacterChk());
    mPrefs->SetIncludeScenes(GetSceneChk());
    mPrefs->SetIncludeProfanity(GetProfanityChk());
}

std::shared_ptr<SVReportPrefs> SVStatReportSheet::GetPrefs() const { return mPrefs; }
