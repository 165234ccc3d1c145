/*
 * Asks for a name and a session ID and reports both through the handler, which runs before done()
 * so that the answer is in place when exec() returns. The ID field checks the ID and shows its own
 * refusal, and the handler hears nothing until an ID passes. Escape and closing the window count
 * as Cancel.
 */
#include "ui/collab/SCCollabJoinController.h"

#include "ui/collab/SCCollabSessionIdField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

SCCollabJoinController::SCCollabJoinController(const std::string& userName, Handler handler, QWidget* parent)
    : QDialog(parent), mHandler(std::move(handler)) {
    setWindowTitle(QStringLiteral("Join Collaboration"));
    setObjectName(QStringLiteral("CollabJoin"));
    auto* layout = new QFormLayout(this);
    mName = new QLineEdit(QString::fromStdString(userName), this);
    mName->setObjectName(QStringLiteral("userName"));
    layout->addRow(QStringLiteral("Your name:"), mName);
    mRoom = new SCCollabSessionIdField(this);
    mRoom->AddTo(*layout);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* join = buttons->addButton(QStringLiteral("Join"), QDialogButtonBox::AcceptRole);
    join->setObjectName(QStringLiteral("join"));
    join->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &SCCollabJoinController::Join);
    connect(buttons, &QDialogButtonBox::rejected, this, &SCCollabJoinController::Cancel);
    layout->addRow(buttons);
}

void SCCollabJoinController::Join() {
    // A missing name or ID is passed over silently. Only a typed ID that Take refuses brings up
    // the message.
    if (mName->text().isEmpty() || mRoom->text().isEmpty())
        return;
    std::string room;
    if (!mRoom->Take(room))
        return;
    mHandler(mName->text().trimmed().toStdString(), room, true);
    done(QDialog::Accepted);
}

void SCCollabJoinController::Cancel() {
    mHandler(std::string(), std::string(), false);
    // Calling reject() here would lead straight back into Cancel, so the dialog ends through
    // done().
    done(QDialog::Rejected);
}
