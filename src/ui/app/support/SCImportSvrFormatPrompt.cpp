#include "ui/app/support/SCImportSvrFormatPrompt.h"

#include "platform/loop/SCModalPresenter.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

SCImportSvrFormatPrompt::SCImportSvrFormatPrompt() : mDialog(std::make_unique<QDialog>()) {
    mDialog->setObjectName(QStringLiteral("SVRImportPrompt"));
    mDialog->setModal(true);
    auto* layout = new QVBoxLayout(mDialog.get());
    auto* message = new QLabel(mDialog.get());
    message->setObjectName(QStringLiteral("messageText"));
    message->setWordWrap(true);
    layout->addWidget(message);
    mSuppressCheck = new QCheckBox(QString::fromLatin1(kSuppressCheckTitle), mDialog.get());
    mSuppressCheck->setObjectName(QStringLiteral("suppressMessageCheck"));
    layout->addWidget(mSuppressCheck);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, mDialog.get());
    QObject::connect(buttons, &QDialogButtonBox::accepted, mDialog.get(), &QDialog::accept);
    layout->addWidget(buttons);
}

SCImportSvrFormatPrompt::~SCImportSvrFormatPrompt() {
    if (mDialog)
        mDialog->close();
}

void SCImportSvrFormatPrompt::Show() {
    // The message ends in two line breaks before an empty closing text.
    QString text = QString::fromStdString(MakeMessage(GetDocumentName()));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    mDialog->findChild<QLabel*>(QStringLiteral("messageText"))->setText(text.trimmed());
    sv::platform::RunModal(*mDialog);
}

bool SCImportSvrFormatPrompt::IsSuppressChecked() const { return mSuppressCheck->isChecked(); }

std::unique_ptr<SVImportSvrFormatPrompt> SCImportFormatPromptFactory::CreatePrompt(const std::string& kind) {
    if (kind == GetImportPromptKind())
        return std::make_unique<SCImportSvrFormatPrompt>();
    return std::make_unique<SVImportSvrFormatPrompt>();
}

void sv::ui::InstallImportFormatPromptFactory() {
    SVImportFormatPromptFactory::GetInstance(std::make_unique<SCImportFormatPromptFactory>());
}
