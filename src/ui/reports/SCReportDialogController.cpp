/*
 * Builds the frame the report dialogs share and runs their life cycle. A derived constructor adds
 * its rows to the form and hands in its model through SetDialog; Open then lets the model load the
 * controls and shows the window. Ok has the model generate before it closes the dialog, Cancel
 * closes it at once, and both end in the finished signal that schedules the deletion.
 */
#include "ui/reports/SCReportDialogController.h"

#include "model/reports/SVReportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SCReportDialogController::SCReportDialogController(QWidget* parent, const QString& title, const QString& label,
                                                   bool withFont)
    : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    mLabel = new QLabel(label, this);
    layout->addWidget(mLabel);
    mForm = new QFormLayout;
    layout->addLayout(mForm);
    // The caption and the popup are made even when the dialog has no font choice, so GetSelectFont
    // is not null there; they stay hidden and Open leaves them out of the form.
    mFontLabel = new QLabel(tr("Font:"), this);
    mSelectFont = new QComboBox(this);
    mSelectFont->setObjectName(QStringLiteral("selectFont"));
    mFontLabel->setVisible(withFont);
    mSelectFont->setVisible(withFont);
    mWithFont = withFont;
    auto* buttons = new QDialogButtonBox(this);
    mOKButton = buttons->addButton(QDialogButtonBox::Ok);
    mCancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    mOKButton->setDefault(true);
    layout->addWidget(buttons);
    connect(mOKButton, &QPushButton::clicked, this, &SCReportDialogController::Ok);
    connect(mCancelButton, &QPushButton::clicked, this, &SCReportDialogController::Cancel);
    // finished follows accept and reject alike, so Escape and the window's close button lead here
    // too. deleteLater waits for the event loop, which lets Ok or Cancel return on a live object.
    // The dialog must therefore be created with new.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

SCReportDialogController::~SCReportDialogController() {
    // The model goes before the controls it talks to; its preferences store their record.
    mDialog.reset();
}

// GetSortByLabel stays null in a dialog that does not call this.
QComboBox* SCReportDialogController::AddSortPopup(const char* name) {
    auto* sortBy = new QComboBox(this);
    sortBy->setObjectName(QString::fromLatin1(name));
    mSortByLabel = new QLabel(tr("Sort by:"), this);
    mForm->addRow(mSortByLabel, sortBy);
    return sortBy;
}

QCheckBox* SCReportDialogController::AddCheckBox(const QString& title, const char* name) {
    auto* box = new QCheckBox(title, this);
    box->setObjectName(QString::fromLatin1(name));
    mForm->addRow(box);
    return box;
}

void SCReportDialogController::SetDialog(std::unique_ptr<SVReportDialog> dialog) { mDialog = std::move(dialog); }

// The font row is added here because the derived constructors, which add the rows above it, run
// after the base constructor. indexOf gives -1 while the popup is not in the form, so a repeated
// call adds no second row.
void SCReportDialogController::Open() {
    // The font popup comes last, below the kind's own controls.
    if (mWithFont && mForm->indexOf(mSelectFont) < 0)
        mForm->addRow(mFontLabel, mSelectFont);
    if (mDialog)
        mDialog->LoadControls();
    setWindowModality(Qt::WindowModal);
    open();
}

void SCReportDialogController::Ok() {
    // The report, its progress and its new window come while the dialog is still shown.
    if (mDialog)
        mDialog->Generate();
    accept();
}

void SCReportDialogController::Cancel() { reject(); }
