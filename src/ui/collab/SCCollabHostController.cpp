/*
 * Asks for the name to host under and hands the answer to the handler. Host and Cancel call the
 * handler before done(), so the caller's variables are set by the time exec() returns. Escape and
 * the title bar's close button reach Cancel too, through the overridden reject().
 */
#include "ui/collab/SCCollabHostController.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

SCCollabHostController::SCCollabHostController(const std::string& userName, Handler handler, QWidget* parent)
    : QDialog(parent), mHandler(std::move(handler)) {
    setWindowTitle(QStringLiteral("Host Collaboration"));
    setObjectName(QStringLiteral("CollabHost"));
    auto* layout = new QFormLayout(this);
    mName = new QLineEdit(QString::fromStdString(userName), this);
    mName->setObjectName(QStringLiteral("userName"));
    layout->addRow(QStringLiteral("Your name:"), mName);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* host = buttons->addButton(QStringLiteral("Host"), QDialogButtonBox::AcceptRole);
    host->setObjectName(QStringLiteral("host"));
    host->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &SCCollabHostController::Host);
    connect(buttons, &QDialogButtonBox::rejected, this, &SCCollabHostController::Cancel);
    layout->addRow(buttons);
}

void SCCollabHostController::Host() {
    // An empty name leaves the window open and the handler uncalled.
    if (mName->text().isEmpty())
        return;
    mHandler(mName->text().trimmed().toStdString(), true);
    done(QDialog::Accepted);
}

void SCCollabHostController::Cancel() {
    mHandler(std::string(), false);
    // This must be done() and not reject(), which is overridden to call Cancel and would recurse
    // without end.
    done(QDialog::Rejected);
}
