/*
 * Builds the cast report's options dialog and connects its widgets to the report's dialog model.
 * The controller creates four check boxes and a sort popup, then hands over an SCCastReportDialog
 * that reads and writes those boxes directly. The boxes are thus the only place in this code where
 * the four choices are held.
 */
#include "ui/reports/SCCastReportDialogController.h"

#include "model/reports/dialogs/SVCastReportDialog.h"
#include "ui/reports/SCReportCheckBoxes.h"
#include "ui/reports/SCReportDialogTemplates.h"

#include <QComboBox>
#include <QFormLayout>

namespace {

using sv::ui::reports::IsOn;
using sv::ui::reports::SetOn;

// Adapts the abstract report dialog to the controller's widgets. Each setter and getter
// dereferences a check box obtained from the controller, so the boxes must exist before any of
// them is called and must outlive this object's use.
class SCCastReportDialog : public SCReportDialogWithSortCombo<SVCastReportDialog, SCCastReportDialogController> {
public:
    using SCReportDialogWithSortCombo::SCReportDialogWithSortCombo;
    void SetNumberOfSpeakingScenes(bool on) override { SetOn(*GetController().GetNumberOfSpeakingScenes(), on); }
    void SetNumberOfNonSpeakingScenes(bool on) override { SetOn(*GetController().GetNumberOfNonSpeakingScenes(), on); }
    void SetTotalSceneAppearances(bool on) override { SetOn(*GetController().GetTotalSceneAppearances(), on); }
    void SetTotalDialogues(bool on) override { SetOn(*GetController().GetTotalDialogues(), on); }
    // Reads the box at the moment of the call, so a change the user has just made is seen without
    // any copying step.
    bool GetNumberOfSpeakingScenes() const override { return IsOn(*GetController().GetNumberOfSpeakingScenes()); }
    bool GetNumberOfNonSpeakingScenes() const override {
        return IsOn(*GetController().GetNumberOfNonSpeakingScenes());
    }
    bool GetTotalSceneAppearances() const override { return IsOn(*GetController().GetTotalSceneAppearances()); }
    bool GetTotalDialogues() const override { return IsOn(*GetController().GetTotalDialogues()); }
};

} // namespace

SCCastReportDialogController::SCCastReportDialogController(QWidget* parent, int kind, SVSPDocument* document)
    : SCReportDialogController(parent, tr("Cast Report"), tr("Choose the columns, the order and the report font."),
                               true) {
    mSpeakingScenes = AddCheckBox(tr("Number of speaking scenes"), "numberOfSpeakingScenes");
    mNonSpeakingScenes = AddCheckBox(tr("Number of non-speaking scenes"), "numberOfNonSpeakingScenes");
    mAppearances = AddCheckBox(tr("Total scene appearances"), "totalSceneAppearances");
    mDialogues = AddCheckBox(tr("Total dialogues"), "totalDialogues");
    mSortBy = AddSortPopup();
    // Comes last because the dialog works through the widgets created above; handed over earlier,
    // it could reach a box that is not there yet.
    SetDialog(std::make_unique<SCCastReportDialog>(kind, document, *this));
}

