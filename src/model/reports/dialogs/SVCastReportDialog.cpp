/*
 * Moves the cast report's options between a prefs object and the dialog's controls, which a
 * derived class supplies. LoadControls shows what the prefs hold, and SaveControls writes the
 * controls' state back into the same object.
 */
#include "model/reports/dialogs/SVCastReportDialog.h"

#include "model/reports/dialogs/SVReportSortNames.h"
#include "model/reports/prefs/SVCastReportPrefs.h"

SVCastReportDialog::SVCastReportDialog(int kind, SVSPDocument* document)
    : SVReportDialog(kind, document), mPrefs(std::make_shared<SVCastReportPrefs>()) {}

SVCastReportDialog::~SVCastReportDialog() = default;

void SVCastReportDialog::LoadControls() {
    SetNumberOfSpeakingScenes(mPrefs->GetShowSpeakingScenes());
    SetNumberOfNonSpeakingScenes(mPrefs->GetShowNonSpeakingScenes());
    SetTotalSceneAppearances(mPrefs->GetShowTotalAppearances());
    SetTotalDialogues(mPrefs->GetShowTotalDialogues());
    // Strings 122 to 127 give the six options, and the stored order is the text of one of them,
    // not an index.
    FillSortList(sv::reports::SortNames(kFirstSortString, kLastSortString), mPrefs->GetSortOrder());
    FillFontList(mPrefs->GetFontName());
}

void SVCastReportDialog::SaveControls() {
    mPrefs->SetShowSpeakingScenes(GetNumberOfSpeakingScenes());
    mPrefs->SetShowNonSpeakingScenes(GetNumberOfNonSpeakingScenes());
    mPrefs->SetShowTotalAppearances(GetTotalSceneAppearances());
    mPrefs->SetShowTotalDialogues(GetTotalDialogues());
    mPrefs->SetSortOrder(GetSelectedSortName());
    mPrefs->SetFontName(GetSelectedFontName());
}

// Shares the dialog's own object, so a later SaveControls shows through a pointer fetched earlier.
std::shared_ptr<SVReportPrefs> SVCastReportDialog::GetPrefs() const { return mPrefs; }
