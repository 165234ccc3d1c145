/*
 * Asks the user to pick one row from a list of page labels and returns the answer as an
 * SVAdjustPageChoice. RunModal clears the stored choice, runs the dialog and returns whatever Ok,
 * Cancel or the rejected signal left there. SCAdjustPageChooser wraps one such run per question,
 * and the install function registers a maker for it with the script command handler.
 */
#include "ui/printing/SCAdjustPageDialogController.h"

#include "model/documents/SVSPCommandHndlr.h"
#include "platform/loop/SCModalPresenter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SCAdjustPageDialogController::SCAdjustPageDialogController(const std::vector<std::string>& labels)
    : mDialog(std::make_unique<QDialog>())
{
    mDialog->setObjectName(QStringLiteral("SCAdjustLockedPagesDialog"));
    mDialog->setWindowTitle(QString::fromUtf8(kTitle));
    mPromptLabel = new QLabel(QString::fromUtf8(kPrompt), mDialog.get());
    mPromptLabel->setWordWrap(true);
    mPageTableView = new QListWidget(mDialog.get());
    mPageTableView->setObjectName(QStringLiteral("pageTableView"));
    mPageTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const std::string& label : labels)
        mPageTableView->addItem(QString::fromStdString(label));
    auto* buttons = new QDialogButtonBox(mDialog.get());
    mOkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mCancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    mOkButton->setDefault(true);
    auto* layout = new QVBoxLayout(mDialog.get());
    layout->addWidget(mPromptLabel);
    layout->addWidget(mPageTableView, 1);
    layout->addWidget(buttons);

    connect(mOkButton, &QPushButton::clicked, this, &SCAdjustPageDialogController::Ok);
    connect(mCancelButton, &QPushButton::clicked, this, &SCAdjustPageDialogController::Cancel);
    // A double click on a row chooses it.
    connect(mPageTableView, &QListWidget::itemDoubleClicked, this, &SCAdjustPageDialogController::Ok);
    // Escape and the close button end as Cancel.
    connect(mDialog.get(), &QDialog::rejected, this, [this] { mChoice = SVAdjustPageChoice(); });
}

// Defined here, where QDialog is a complete type, because the header only declares it and the
// unique_ptr needs the full type to delete it.
SCAdjustPageDialogController::~SCAdjustPageDialogController() = default;

void SCAdjustPageDialogController::SetTitle(const std::string& title)
{
    mDialog->setWindowTitle(QString::fromStdString(title));
}

void SCAdjustPageDialogController::SetPrompt(const std::string& prompt)
{
    mPromptLabel->setText(QString::fromStdString(prompt));
}

SVAdjustPageChoice SCAdjustPageDialogController::RunModal()
{
    // Clears the answer of an earlier run, so a dialog used twice cannot return a stale row.
    mChoice = SVAdjustPageChoice();
    sv::platform::RunModal(*mDialog);
    return mChoice;
}

// The choice is stored before done(), so it is ready when the modal run returns. The two codes run
// opposite ways: a confirmed choice has response 0, while the dialog itself ends with kConfirmed,
// which is 1. With the third row selected the choice is response 0, index 2.
void SCAdjustPageDialogController::Ok()
{
    const QList<QListWidgetItem*> selected = mPageTableView->selectedItems();
    mChoice.mDialogResponse = 0;
    mChoice.mIndex = selected.isEmpty() ? -1 : mPageTableView->row(selected.front());
    mDialog->done(kConfirmed);
}

void SCAdjustPageDialogController::Cancel()
{
    // Ending with 0 makes QDialog emit rejected, whose handler also resets the choice, so both
    // paths agree.
    mDialog->done(kCancelled);
    mChoice = SVAdjustPageChoice();
}

SVAdjustPageChoice SCAdjustPageChooser::ChoosePage(const std::vector<std::string>& labels)
{
    SCAdjustPageDialogController dialog(labels);
    return dialog.RunModal();
}

void sv::ui::InstallAdjustPageChooser()
{
    // The lambda captures nothing and makes a new chooser on each call.
    SVSPCommandHndlr::SetAdjustPageChooserMaker([] { return std::make_unique<SCAdjustPageChooser>(); });
}
