/*
 * Turns typed text into upper case as it is entered and checks the whole ID when Take is called.
 * AddTo creates the refusal label, so it has to run before Take can show a message.
 */
#include "ui/collab/SCCollabSessionIdField.h"

#include "model/collab/session/SVCollabSessionId.h"

#include <QFormLayout>
#include <QLabel>

SCCollabSessionIdField::SCCollabSessionIdField(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("sessionId"));
    // textEdited fires for the user's edits but not for setText, so the correction below does not
    // trigger itself.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText moves the cursor to the end. With "AbC" and the cursor at 2, the text becomes
        // "ABC" and the cursor returns to 2.
        const int cursor = cursorPosition();
        setText(upper);
        setCursorPosition(cursor);
    });
}

void SCCollabSessionIdField::AddTo(QFormLayout& form) {
    form.addRow(QStringLiteral("Session ID:"), this);
    mRefusal = new QLabel(parentWidget());
    mRefusal->setObjectName(QStringLiteral("refusal"));
    mRefusal->setTextFormat(Qt::PlainText);
    mRefusal->hide();
    form.addRow(mRefusal);
}

bool SCCollabSessionIdField::Take(std::string& roomId) {
    if (sv::collab::NormalizeSessionId(text().toStdString(), roomId))
        return true;
    // Before AddTo there is no label, and a refusal shows only in the return value.
    if (mRefusal) {
        mRefusal->setText(QString::fromUtf8(sv::collab::kSessionIdRefused));
        mRefusal->show();
    }
    return false;
}
