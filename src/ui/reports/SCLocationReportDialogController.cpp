/*
 * Builds the location report's window from the sort popup and a model adapter. The sort and font
 * template already covers what the model needs from the controls, so no adapter class is written
 * here.
 */
#include "ui/reports/SCLocationReportDialogController.h"

#include "model/reports/dialogs/SVLocationReportDialog.h"
#include "ui/reports/SCReportDialogTemplates.h"

#include <QComboBox>

SCLocationReportDialogController::SCLocationReportDialogController(QWidget* parent, int kind, SVSPDocument* document)
    : SCReportDialogController(parent, tr("Location Report"), tr("Choose the order of the locations and the report font."),
                               true) {
    mSortBy = AddSortPopup();
    SetDialog(std::make_unique<SCReportDialogWithSortCombo<SVLocationReportDialog, SCLocationReportDialogController>>(
        kind, document, *this));
}
