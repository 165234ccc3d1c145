/*
 * Rebuilds the text from its permitted characters after an edit by the writer; setText does not
 * emit textEdited, so the correction does not filter itself again.
 */
#include "platform/dialogs/SCFilteredTextField.h"

SCFilteredTextField::SCFilteredTextField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { TextEdited(text); });
}

void SCFilteredTextField::TextEdited(const QString& text) {
    if (mCharacterSet.isEmpty())
        return;
    const int cursor = cursorPosition();
    QString kept;
    // With the digits kept, "1a2" and the cursor at 2 become "12" and the cursor at 1.
    int keptBeforeCursor = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (!mCharacterSet.contains(text[i]))
            continue;
        kept += text[i];
        if (i < cursor)
            ++keptBeforeCursor;
    }
    if (kept == text)
        return;
    setText(kept);
    setCursorPosition(keptBeforeCursor);
}
