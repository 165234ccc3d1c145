/*
 * Builds the script report's window: a table of elements to copy, two buttons that tick or clear
 * them all, the format radios and the box for alternate dialogue. That box is enabled only while
 * the Dialogue element is ticked. UpdateAlternates keeps this rule by recomputing it from the
 * whole table, and it runs after the rows are loaded, after either bulk button and after a change
 * in the check column.
 */
#include "ui/reports/SCScriptReportDialogController.h"

#include "model/reports/dialogs/SVScriptReportDialog.h"
#include "ui/reports/SCReportCheckBoxes.h"
#include "ui/reports/SCReportCheckTable.h"
#include "ui/reports/SCReportDialogTemplates.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Compared with the names in the table exactly, case included, so it must stay equal to the
// element's name there and must not be translated.
constexpr char kDialogue[] = "Dialogue";
// These are button ids in the format group. SetReportFormat maps format 0 to the script button and
// any other value, such as 1 or 2, to the text button.
constexpr int kScriptRow = 0;
constexpr int kTextRow = 1;

class SCScriptReportDialog : public SCReportDialogWithFontCombo<SVScriptReportDialog, SCScriptReportDialogController> {
public:
    using SCReportDialogWithFontCombo::SCReportDialogWithFontCombo;
    void SetElementList(const ElementRows& rows) override {
        GetController().GetElementList()->SetRows(rows);
        // SetRows blocks the table's signals, so the itemChanged handler does not run; without
        // this call the alternates box would keep the state of the previous rows.
        GetController().UpdateAlternates();
    }
    void SetReportFormat(int format) override {
        GetController().GetDocumentRadio()->button(format != 0 ? kTextRow : kScriptRow)->setChecked(true);
    }
    std::vector<std::string> GetSelectedElements() const override {
        return GetController().GetElementList()->CheckedNames();
    }
    bool IsReportFormatScript() const override { return GetController().GetScriptRadio()->isChecked(); }
    // Answers from the enabled state, not from visibility: the box stays in the form and is greyed
    // out when Dialogue is not included.
    bool IsShowDialogueAlt() const override { return GetController().GetAltDialogueCheckbox()->isEnabled(); }
    // Disabling a check box does not clear its tick, so this can be true while IsShowDialogueAlt
    // is false.
    bool IsDialogueAltChecked() const override { return GetController().GetAltDialogueCheckbox()->isChecked(); }
    void SetDialogueAltChecked(bool checked) override { GetController().GetAltDialogueCheckbox()->setChecked(checked); }
};

} // namespace

SCScriptReportDialogController::SCScriptReportDialogController(QWidget* parent, int kind, SVSPDocument* document)
    : SCReportDialogController(parent, tr("Script Report"),
                               tr("Choose the elements to copy, the format and the report font."), true) {
    mElements = new SCReportCheckTable(QStringLiteral("Include"), tr("Element"), this);
    mElements->setObjectName(QStringLiteral("elementListTableView"));
    GetForm()->addRow(mElements);
    auto* buttons = new QHBoxLayout;
    mIncludeAll = new QPushButton(tr("Include All"), this);
    mExcludeAll = new QPushButton(tr("Exclude All"), this);
    // Buttons in a dialog are auto-default otherwise, and Enter would then press the bulk button
    // that has the focus instead of OK.
    mIncludeAll->setAutoDefault(false);
    mExcludeAll->setAutoDefault(false);
    buttons->addWidget(mIncludeAll);
    buttons->addWidget(mExcludeAll);
    GetForm()->addRow(buttons);
    mScript = new QRadioButton(tr("Script"), this);
    mText = new QRadioButton(tr("Text"), this);
    // A button group is exclusive by default, so checking one radio clears the other and
    // SetReportFormat has to set just one.
    mFormat = new QButtonGroup(this);
    mFormat->addButton(mScript, kScriptRow);
    mFormat->addButton(mText, kTextRow);
    auto* formats = new QHBoxLayout;
    formats->addWidget(mScript);
    formats->addWidget(mText);
    GetForm()->addRow(tr("Report in:"), formats);
    mAlternates = AddCheckBox(tr("Include alternate dialogue lines"), "altDialogueCheckbox");

    connect(mIncludeAll, &QPushButton::clicked, this, [this] {
        // Each row that changes also reaches the itemChanged handler below, so the box may be
        // updated several times; the call after the loop settles it on the finished table.
        mElements->SetAllChecked(true);
        UpdateAlternates();
    });
    connect(mExcludeAll, &QPushButton::clicked, this, [this] {
        mElements->SetAllChecked(false);
        UpdateAlternates();
    });
    connect(mElements, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // The names in column 1 are read-only, so only the check column can change the answer.
        if (item && item->column() == 0)
            UpdateAlternates();
    });
    SetDialog(std::make_unique<SCScriptReportDialog>(kind, document, *this));
}

// False when the Dialogue row is unticked and also when the table has no such row, as before the
// rows are loaded.
bool SCScriptReportDialogController::IsDialogueSelected() const {
    const std::vector<std::string> included = mElements->CheckedNames();
    return std::find(included.begin(), included.end(), kDialogue) != included.end();
}

void SCScriptReportDialogController::UpdateAlternates() { mAlternates->setEnabled(IsDialogueSelected()); }
