/*
 * Moves the location report's font and row order between a prefs object and the dialog's controls,
 * through LoadControls and SaveControls.
 */
#include "model/reports/dialogs/SVLocationReportDialog.h"

#include "model/reports/dialogs/SVReportSortNames.h"
#include "model/reports/prefs/SVLocationReportPrefs.h"

SVLocationReportDialog::SVLocationReportDialog(int kind, SVSPDocument* document)
    : SVReportDialog(kind, document), mPrefs(std::make_shared<SVLocationReportPrefs>()) {}

SVLocationReportDialog::~SVLocationReportDialog() = default;

void SVLocationReportDialog::LoadControls() {
    FillFontList(mPrefs->GetFontName());
    // Strings 94 to 99 give six options. The stored order is an option's text, as SaveControls
    // takes it from GetSelectedSortName.
    FillSortList(sv::reports::SortNames(kFirstSortString, kLastSortString), mPrefs->GetSortOrder());
}

void SVLocationReportDialog::SaveControls() {
    mPrefs->SetSortOrder(GetSelectedSortName());
    mPrefs->SetFontName(GetSelectedFontName());
}

std::shared_ptr<SVReportPrefs> SVLocationReportDialog::GetPrefs() const { return mPrefs; }
