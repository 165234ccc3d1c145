/*
 * Moves the scene report's font, row order and tag option between a prefs object and the dialog's
 * controls. LoadControls reads the prefs, and SaveControls updates the same object that GetPrefs
 * shares.
 */
#include "model/reports/dialogs/SVSceneReportDialog.h"

#include "model/reports/dialogs/SVReportSortNames.h"
#include "model/reports/prefs/SVSceneReportPrefs.h"

SVSceneReportDialog::SVSceneReportDialog(int kind, SVSPDocument* document)
    : SVReportDialog(kind, document), mPrefs(std::make_shared<SVSceneReportPrefs>()) {}

SVSceneReportDialog::~SVSceneReportDialog() = default;

void SVSceneReportDialog::LoadControls() {
    FillFontList(mPrefs->GetFontName());
    // Strings 108 to 112 give five options, matched to the stored order as text.
    FillSortList(sv::reports::SortNames(kFirstSortString, kLastSortString), mPrefs->GetSortOrder());
    SetIncludeTags(mPrefs->GetIncludeTags());
}

void SVSceneReportDialog::SaveControls() {
    mPrefs->SetSortOrder(GetSelectedSortName());
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetIncludeTags(GetIncludeTags());
}

std::shared_ptr<SVReportPrefs> SVSceneReportDialog::GetPrefs() const { return mPrefs; }
