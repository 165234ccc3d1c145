/*
 * Fits the field's height to its text. Layout changes, text changes and both focus events all lead
 * to FollowText, which picks a height, and SetHeight applies it and emits resized only when it
 * differs from the last.
 */
#include "platform/views/SCTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

SCTextField::SCTextField(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mRestingHeight = HeightForLines(1);
    mHeight = mRestingHeight;
    setFixedHeight(mRestingHeight);
    // The plain text layout measures its document in lines; it tells every change of that count,
    // including the ones a new width makes by wrapping differently.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { FollowText(); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] { FollowText(); });
}

void SCTextField::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    FollowText();
}

void SCTextField::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    FollowText();
}

int SCTextField::HeightForLines(double lines) const {
    // Two lines at a spacing of 15.2 with a margin of 4 and a frame of 1 give 38.4, rounded up to
    // 39, plus 2: 41 pixels.
    const double text = lines * QFontMetricsF(font()).lineSpacing() + 2 * document()->documentMargin();
    return static_cast<int>(std::ceil(text)) + 2 * frameWidth();
}

void SCTextField::FollowText() {
    if (!hasFocus() || document()->isEmpty()) {
        SetHeight(mRestingHeight);
        return;
    }
    const double lines = std::max(1.0, document()->size().height());
    SetHeight(std::clamp(HeightForLines(lines), mRestingHeight, kMostRestingHeights * mRestingHeight));
}

void SCTextField::SetHeight(int height) {
    // A new height can itself cause another layout change; the equal height then ends the round,
    // which is why mHeight is stored before setFixedHeight.
    if (height == mHeight)
        return;
    mHeight = height;
    setFixedHeight(height);
    Q_EMIT resized();
}
