/*
 * Builds the character report's window and connects it to its model. The constructor makes the
 * list and the three check boxes, then passes the base class an adapter whose overrides forward to
 * this controller. The adapter keeps no choices itself: the selected row and the check states are
 * what the model reads back. The base class starts that traffic, from Open to load the controls
 * and from Ok to generate.
 */
#include "ui/reports/SCCharacterReportDialogController.h"

#include "model/reports/dialogs/SVCharacterReportDialog.h"
#include "ui/reports/SCReportCheckBoxes.h"
#include "ui/reports/SCReportDialogTemplates.h"

#include <QFormLayout>
#include <QListWidget>

namespace {

using sv::ui::reports::IsOn;
using sv::ui::reports::SetOn;

// Answers the model's questions from the controller's widgets. It holds the controller by
// reference while the controller owns it, so it must not outlive the controller.
class SCCharacterReportDialog
    : public SCReportDialogWithFontCombo<SVCharacterReportDialog, SCCharacterReportDialogController> {
public:
    using SCReportDialogWithFontCombo::SCReportDialogWithFontCombo;
    void SetCharacterList(const std::vector<std::string>& names) override { GetController().SetCharacterList(names); }
    void SelectCharacter(const std::string& name) override { GetController().SelectCharacter(name); }
    std::string GetSelectedCharacter() const override { return GetController().GetSelectedCharacter(); }
    void SetSceneHeadingChk(bool on) override { SetOn(*GetController().GetIncludeHeadings(), on); }
    bool GetSceneHeadingChk() const override { return IsOn(*GetController().GetIncludeHeadings()); }
    void SetDialogueChk(bool on) override { SetOn(*GetController().GetIncludeDialogue(), on); }
    bool GetDialogueChk() const override { return IsOn(*GetController().GetIncludeDialogue()); }
    void SetArcBeatsChk(bool on) override { SetOn(*GetController().GetIncludeArcBeats(), on); }
    bool GetArcBeatsChk() const override { return IsOn(*GetController().GetIncludeArcBeats()); }
};

} // namespace

SCCharacterReportDialogController::SCCharacterReportDialogController(QWidget* parent, int kind, SVSPDocument* document)
    : SCReportDialogController(parent, tr("Character Report"), tr("Choose the character, the parts and the report font."),
                               true) {
    mCharacters = new QListWidget(this);
    mCharacters->setObjectName(QStringLiteral("characterList"));
    mCharacters->setSelectionMode(QAbstractItemView::SingleSelection);
    GetForm()->addRow(mCharacters);
    mHeadings = AddCheckBox(tr("Scene headings"), "includeHeadings");
    mDialogue = AddCheckBox(tr("Dialogue"), "includeDialogue");
    mArcBeats = AddCheckBox(tr("Arc beats"), "includeArcBeats");
    // The adapter's overrides dereference the list and the boxes without a null check, so those
    // are made first.
    SetDialog(std::make_unique<SCCharacterReportDialog>(kind, document, *this));
}

void SCCharacterReportDialogController::SetCharacterList(const std::vector<std::string>& names) {
    // Clearing first makes a second call replace the names instead of appending to them. It drops
    // the selection too, so a character has to be selected after the list is set, not before.
    mCharacters->clear();
    for (const std::string& name : names)
        mCharacters->addItem(QString::fromStdString(name));
}

void SCCharacterReportDialogController::SelectCharacter(const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    for (int row = 0; row < mCharacters->count(); ++row) {
        // The comparison is case sensitive, and the first match wins: with ANNA, BEN, BEN in the
        // list, BEN selects row 1 and "Ben" selects nothing.
        if (mCharacters->item(row)->text() == wanted) {
            // ClearAndSelect makes the row selected as well as current; GetSelectedCharacter looks
            // at the selection.
            mCharacters->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
}

std::string SCCharacterReportDialogController::GetSelectedCharacter() const {
    // Asks for the selected items and not the current one, since a list can have a current row
    // that is not selected. Single selection mode keeps this list at one entry at most.
    const QList<QListWidgetItem*> selected = mCharacters->selectedItems();
    return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}
