/*
 * Passes the layout number and the scene-heading switch between the tags preferences and the
 * controls, through one preferences object that GetPrefs shares. The layout number goes through
 * unchanged in both directions.
 */
#include "model/reports/dialogs/SVTagsReportDialog.h"

#include "model/reports/prefs/SVTagsReportPrefs.h"

SVTagsReportDialog::SVTagsReportDialog(int kind, SVSPDocument* document)
    : SVReportDialog(kind, document), mPrefs(std::make_shared<SVTagsReportPrefs>()) {}

SVTagsReportDialog::~SVTagsReportDialog() = default;

void SVTagsReportDialog::LoadControls() {
    SetReportFormat(mPrefs->GetReportFormat());
    SetIncludeSceneHeadings(mPrefs->GetIncludeSceneHeadings());
}

void SVTagsReportDialog::SaveControls() {
    mPrefs->SetReportFormat(GetReportFormat());
    // The preference is written as a number, 1 for on and 0 for off.
    mPrefs->SetIncludeSceneHeadings(GetIncludeSceneHeadings() ? 1 : 0);
}

std::shared_ptr<SVReportPrefs> SVTagsReportDialog::GetPrefs() const { return mPrefs; }
