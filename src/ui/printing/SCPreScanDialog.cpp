/*
 * Puts up the Format Assistant's question before printing and makes the dialogs that its factory
 * hands out. Both buttons accept the dialog, so its result code doesn't tell them apart; mControl
 * carries the answer from the click to RunModal. The two boxes are read from the live controls, so
 * their getters can be called after RunModal for as long as the object exists.
 */
#include "ui/printing/SCPreScanDialog.h"

#include "platform/loop/SCModalPresenter.h"
#include "ui/printing/SCFormatAssistantOptionsDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SCPreScanDialog::SCPreScanDialog() : mWindow(std::make_unique<QDialog>()) {
    mWindow->setObjectName(QStringLiteral("FormatAssistant"));
    mWindow->setWindowTitle(QStringLiteral("Format Assistant"));
    auto* info = new QLabel(QStringLiteral("The Format Assistant can check the script for formatting problems "
                                           "before it prints."),
                            mWindow.get());
    info->setObjectName(QStringLiteral("infoLabel"));
    info->setWordWrap(true);
    mDontAskAgain = new QCheckBox(QStringLiteral("Don't ask again"), mWindow.get());
    mDontAskAgain->setObjectName(QStringLiteral("dontAskAgain"));
    mFormatAssistant = new QCheckBox(QStringLiteral("Don't run the Format Assistant before printing"), mWindow.get());
    mFormatAssistant->setObjectName(QStringLiteral("formatAssistant"));
    auto* scan = new QPushButton(QStringLiteral("Scan Now"), mWindow.get());
    scan->setObjectName(QStringLiteral("scanButton"));
    scan->setDefault(true);
    auto* print = new QPushButton(QStringLiteral("Print Now"), mWindow.get());
    print->setObjectName(QStringLiteral("printButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(scan);
    auto* layout = new QVBoxLayout(mWindow.get());
    layout->addWidget(info);
    layout->addWidget(mDontAskAgain);
    layout->addWidget(mFormatAssistant);
    layout->addLayout(buttons);
    // The lambda needs no flag of its own: RunModal has cleared mControl, and accepting without
    // setting it means scan.
    QObject::connect(scan, &QPushButton::clicked, mWindow.get(), [this] { mWindow->accept(); });
    QObject::connect(print, &QPushButton::clicked, mWindow.get(), [this] {
        // Must be set before accept, which ends the modal run whose caller reads it.
        mControl = true;
        mWindow->accept();
    });
}

SCPreScanDialog::~SCPreScanDialog() = default;

int SCPreScanDialog::RunModal() {
    // Cleared for each run. Without this, a prompt once ended with Print Now and later closed by
    // Escape would answer 1 again.
    mControl = false;
    sv::platform::RunModal(*mWindow);
    return mControl ? 1 : 0;
}

bool SCPreScanDialog::GetDontAskAgain() const { return mDontAskAgain->isChecked(); }

bool SCPreScanDialog::GetSkipFormatAssistant() const { return mFormatAssistant->isChecked(); }

void SCFormatAssistantFactory::ShowFormatAssistant() {
    // An empty std::function throws when called, so without an installed shower the request does
    // nothing.
    if (mPanelShower)
        mPanelShower();
}

std::unique_ptr<SVFormatAssistantOptionsDialogImp> SCFormatAssistantFactory::CreateOptionsDialogImp() {
    return std::make_unique<SCFormatAssistantOptionsDialog>();
}

std::unique_ptr<SVPreScanDialogImp> SCFormatAssistantFactory::CreatePreScanDialogImp() {
    return std::make_unique<SCPreScanDialog>();
}
