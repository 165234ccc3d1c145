/*
 * Presents two check boxes with OK and Cancel and leaves their meaning to the caller. The caller
 * sets the boxes, calls RunModal and reads the boxes afterwards; they remain readable because
 * ending the dialog only hides it.
 */
#include "ui/printing/SCFormatAssistantOptionsDialog.h"

#include "platform/loop/SCModalPresenter.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SCFormatAssistantOptionsDialog::SCFormatAssistantOptionsDialog() : mWindow(std::make_unique<QDialog>()) {
    mWindow->setObjectName(QStringLiteral("FormatAssistantOptions"));
    mWindow->setWindowTitle(QStringLiteral("Format Assistant Options"));
    // Both boxes are children of the dialog, so the plain pointers stay valid as long as mWindow
    // does. Neither box enables or changes the other.
    mScanBeforePrinting = new QCheckBox(QStringLiteral("Run the Format Assistant before printing"), mWindow.get());
    mScanBeforePrinting->setObjectName(QStringLiteral("scanBeforePrintingCheck"));
    mAlwaysAskBeforePrinting = new QCheckBox(QStringLiteral("Always ask before running it"), mWindow.get());
    mAlwaysAskBeforePrinting->setObjectName(QStringLiteral("alwaysAskBeforePrintingCheck"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), mWindow.get());
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* ok = new QPushButton(QStringLiteral("OK"), mWindow.get());
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(mWindow.get());
    layout->addWidget(mScanBeforePrinting);
    layout->addWidget(mAlwaysAskBeforePrinting);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, mWindow.get(), &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, mWindow.get(), &QDialog::reject);
}

// Needs the complete QDialog type to delete mWindow, so it is defined here and not in the header.
SCFormatAssistantOptionsDialog::~SCFormatAssistantOptionsDialog() = default;

// Turns Qt's result round: Accepted, which is 1, becomes 0, and everything else becomes 1. Cancel
// does not put the boxes back, so changed boxes still read as changed after a 1.
int SCFormatAssistantOptionsDialog::RunModal() {
    return sv::platform::RunModal(*mWindow) == QDialog::Accepted ? 0 : 1;
}

void SCFormatAssistantOptionsDialog::SetScanBeforePrinting(bool on) { mScanBeforePrinting->setChecked(on); }

void SCFormatAssistantOptionsDialog::SetAlwaysAskBeforePrinting(bool on) { mAlwaysAskBeforePrinting->setChecked(on); }

bool SCFormatAssistantOptionsDialog::GetScanBeforePrinting() const { return mScanBeforePrinting->isChecked(); }

bool SCFormatAssistantOptionsDialog::GetAlwaysAskBeforePrinting() const {
    return mAlwaysAskBeforePrinting->isChecked();
}
