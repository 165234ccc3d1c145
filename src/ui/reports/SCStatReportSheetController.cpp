/*
 * Builds the statistics report's form and joins its check boxes to the report model. The model
 * reads and writes the sections through the virtual functions of SVStatReportSheet, and the
 * adapter here passes each call on to one box of the controller. The adapter adds no state of its
 * own: the boxes hold the choices.
 */
#include "ui/reports/SCStatReportSheetController.h"

#include "model/reports/dialogs/SVStatReportSheet.h"
#include "ui/reports/SCReportCheckBoxes.h"
#include "ui/reports/SCReportDialogTemplates.h"

#include <QFormLayout>
#include <QLabel>

namespace {

using sv::ui::reports::IsOn;
using sv::ui::reports::SetOn;

class SCStatReportSheet : public SCReportDialogWithFontCombo<SVStatReportSheet, SCStatReportSheetController> {
public:
    using SCReportDialogWithFontCombo::SCReportDialogWithFontCombo;
    void SetCharacterChk(bool on) override { SetOn(*GetController().GetCharacter(), on); }
    void SetSceneChk(bool on) override { SetOn(*GetController().GetScene(), on); }
    void SetProfanityChk(bool on) override { SetOn(*GetController().GetProfanity(), on); }
    bool GetCharacterChk() const override { return IsOn(*GetController().GetCharacter()); }
    bool GetSceneChk() const override { return IsOn(*GetController().GetScene()); }
    bool GetProfanityChk() const override { return IsOn(*GetController().GetProfanity()); }
};

} // namespace

SCStatReportSheetController::SCStatReportSheetController(QWidget* parent, int kind, SVSPDocument* document)
    : SCReportDialogController(parent, tr("Statistics Report"), tr("Choose the sections and the report font."), true) {
    mElementsLabel = new QLabel(tr("Besides the elements, include:"), this);
    GetForm()->addRow(mElementsLabel);
    mCharacter = AddCheckBox(tr("Characters"), "character");
    mScene = AddCheckBox(tr("Scenes"), "scene");
    mProfanity = AddCheckBox(tr("Profanity"), "profanity");
    // Comes last because the adapter dereferences the boxes on each call, so they have to exist
    // before the model can reach them.
    SetDialog(std::make_unique<SCStatReportSheet>(kind, document, *this));
}
