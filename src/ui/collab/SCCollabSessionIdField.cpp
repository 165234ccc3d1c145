#include "ui/collab/SCCollabSessionIdField.h"

SCCollabSessionIdField::SCCollabSessionIdField(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("sessionId"));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = cursorPosition();
        setText(upper);
        setCursorPosition(cursor);
    });
}
