/*
 * Builds the scene report's window with a sort popup and a check box for the tags. The adapter
 * takes the sort and font handling from the template and adds just the tag choice, which it passes
 * to the controller's two methods of the same names.
 */
#include "ui/reports/SCSceneReportDialogController.h"

#include "model/reports/dialogs/SVSceneReportDialog.h"
#include "ui/reports/SCReportDialogTemplates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace {

class SCSceneReportDialog : public SCReportDialogWithSortCombo<SVSceneReportDialog, SCSceneReportDialogController> {
public:
    using SCReportDialogWithSortCombo::SCReportDialogWithSortCombo;
    bool GetIncludeTags() const override { return GetController().GetIncludeTags(); }
    void SetIncludeTags(bool include) override { GetController().SetIncludeTags(include); }
};

} // namespace

SCSceneReportDialogController::SCSceneReportDialogController(QWidget* parent, int kind, SVSPDocument* document)
    : SCReportDialogController(parent, tr("Scene Report"), tr("Choose the order of the scenes and the report font."),
                               true) {
    mSortBy = AddSortPopup();
    mIncludeTags = AddCheckBox(tr("List each scene's tags"), "includeTagsCkbx");
    SetDialog(std::make_unique<SCSceneReportDialog>(kind, document, *this));
}

// Only the full tick counts here, whereas IsOn would also accept a partial one; for a two-state
// box the answers are the same.
bool SCSceneReportDialogController::GetIncludeTags() const { return mIncludeTags->checkState() == Qt::Checked; }

void SCSceneReportDialogController::SetIncludeTags(bool include) { mIncludeTags->setChecked(include); }
