/*
 * Builds the script-note report's window and its model adapter. Note types go through the check
 * table, fields through eight boxes in a grid, and the sort order through a popup. Field names and
 * sort keys come from static lists of the model class and are placed in the constructor, so the
 * model later only sets and reads states. The type rows arrive through SetElementList.
 */
#include "ui/reports/SCScriptNotesDialogController.h"

#include "model/reports/dialogs/SVScriptNoteReportDialog.h"
#include "ui/reports/SCReportCheckBoxes.h"
#include "ui/reports/SCReportCheckTable.h"
#include "ui/reports/SCReportDialogTemplates.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace {

// Builds on the font template and not the sort one, because that calls GetSortBy and this
// controller offers its popup as GetSortScriptNotes.
class SCScriptNotesReportDialog
    : public SCReportDialogWithFontCombo<SVScriptNoteReportDialog, SCScriptNotesDialogController> {
public:
    using SCReportDialogWithFontCombo::SCReportDialogWithFontCombo;
    void SetElementList(const CheckList& types) override { GetController().GetElementList()->SetRows(types); }
    CheckList GetElementList() const override { return GetController().GetElementList()->GetRows(); }
    void SetFieldList(const CheckList& fields) override {
        const auto& boxes = GetController().GetFieldBoxes();
        // Fields are matched by position and their names are ignored. A list of five sets boxes 0
        // to 4 and leaves 5 to 7 as they were; entries past the eighth are dropped.
        for (std::size_t i = 0; i < fields.size() && i < boxes.size(); ++i)
            sv::ui::reports::SetOn(*boxes[i], fields[i].second);
    }
    // Always answers eight entries in box order. The names are the untranslated titles given to
    // the boxes, so they match the model's own field names.
    CheckList GetFieldList() const override {
        CheckList fields;
        for (QCheckBox* box : GetController().GetFieldBoxes())
            fields.emplace_back(box->text().toStdString(), sv::ui::reports::IsOn(*box));
        return fields;
    }
    void SelectSortName(const std::string& key) override {
        sv::ui::reports::SelectTitle(*GetController().GetSortScriptNotes(), key);
    }
    std::string GetSelectedSortName() const override {
        return sv::ui::reports::SelectedTitle(*GetController().GetSortScriptNotes());
    }
};

} // namespace

SCScriptNotesDialogController::SCScriptNotesDialogController(QWidget* parent, int kind, SVSPDocument* document)
    : SCReportDialogController(parent, tr("Script Note Report"),
                               tr("Choose the note types, the fields, the order and the report font."), true) {
    mElementsLabel = new QLabel(tr("Note types:"), this);
    mTypes = new SCReportCheckTable(QString(), tr("Type"), this);
    mTypes->setObjectName(QStringLiteral("elementListTableView"));
    GetForm()->addRow(mElementsLabel);
    GetForm()->addRow(mTypes);
    auto* grid = new QGridLayout;
    const std::vector<std::string>& names = SVScriptNoteReportDialog::GetFieldNames();
    // The model must supply at least as many names as there are boxes, since names[i] is not
    // checked. Two boxes share a grid row: index 5 lands in row 2, column 1.
    for (std::size_t i = 0; i < mFields.size(); ++i) {
        mFields[i] = new QCheckBox(QString::fromStdString(names[i]), this);
        grid->addWidget(mFields[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    GetForm()->addRow(grid);
    mSort = AddSortPopup("sortScriptNotes");
    // The keys have to be in the popup before one is selected, because SelectTitle searches the
    // items by text and clears the selection when it finds none.
    for (const std::string& key : SVScriptNoteReportDialog::GetSortKeys())
        mSort->addItem(QString::fromStdString(key));
    SetDialog(std::make_unique<SCScriptNotesReportDialog>(kind, document, *this));
}
