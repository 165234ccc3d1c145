/*
 * Keeps a hint in the document itself and tells it from the writer's words by comparing the whole
 * text with mPlaceholder. Input handlers take the hint away before the base class applies an edit,
 * and put it back if the view ends up empty. The view's own changes run with mChangingItself set,
 * so that the text and cursor signals they cause are not taken for the writer's. Typing attributes
 * pass through these changes as the current character format, which makes the order of colouring
 * and replacing text matter.
 */
#include "ui/widgets/SCPlaceholderTextView.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>

#include <algorithm>
#include <array>

SCPlaceholderTextView::SCPlaceholderTextView(QWidget* parent) : SCMinimizableAppTextView(parent) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(13);
    font.setBold(true);
    mPlaceholderAttributes.setFont(font);
    mPlaceholderAttributes.setForeground(palette().color(QPalette::Text));
    connect(this, &QTextEdit::textChanged, this, [this] { TextDidChange(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { SelectionDidChange(); });
    // Connected as well as cursorPositionChanged because a selection can change while the caret
    // stays where it is.
    connect(this, &QTextEdit::selectionChanged, this, [this] { SelectionDidChange(); });
}

bool SCPlaceholderTextView::IsShowingPlaceholder() const { return toPlainText() == mPlaceholder; }

bool SCPlaceholderTextView::HasUserText() const { return !IsShowingPlaceholder() && !toPlainText().isEmpty(); }

void SCPlaceholderTextView::SetPlaceholder(const QString& placeholder) {
    mPlaceholder = placeholder;
    // The new hint goes in first: UpdatePlaceholder would take the old one for the writer's text
    // and leave it alone. With the hint switched off, UpdatePlaceholder then empties the view
    // again.
    SetOwnText(placeholder);
    UpdatePlaceholder();
}

void SCPlaceholderTextView::SetShouldShowPlaceholder(bool show) {
    mShouldShowPlaceholder = show;
    UpdatePlaceholder();
}

void SCPlaceholderTextView::SetTextColour(const QColor& colour) {
    // The old value is kept and restored so that calls nest. UpdatePlaceholder sets the flag and
    // then calls this method, which puts back true, not false, and the outer change stays guarded.
    const bool was = std::exchange(mChangingItself, true);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextCharFormat coloured;
    coloured.setForeground(colour);
    // Merging changes the colour and keeps the font of the existing text; the typing format is set
    // separately below, for characters still to come.
    all.mergeCharFormat(coloured);
    QTextCharFormat typing = currentCharFormat();
    typing.setForeground(colour);
    setCurrentCharFormat(typing);
    mChangingItself = was;
}

void SCPlaceholderTextView::SetOwnText(const QString& text) {
    const bool was = std::exchange(mChangingItself, true);
    const QTextCharFormat typing = currentCharFormat();
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.insertText(text, typing);
    // Without this, undo could bring back the hint, or the text it replaced, as if the writer had
    // edited it.
    document()->clearUndoRedoStacks();
    setCurrentCharFormat(typing);
    mChangingItself = was;
}

void SCPlaceholderTextView::UpdatePlaceholder() {
    if (mShouldShowPlaceholder) {
        const QString text = toPlainText();
        // The writer's own text is left alone; an empty view or the hint itself goes on to be
        // restyled.
        if (!text.isEmpty() && text != mPlaceholder)
            return;
        const bool was = std::exchange(mChangingItself, true);
        mSavedTypingAttributes = currentCharFormat();
        // Font first, then colour, then text: SetOwnText inserts with the current typing format,
        // so both must be in place by then.
        setCurrentCharFormat(mPlaceholderAttributes);
        SetTextColour(palette().color(QPalette::PlaceholderText));
        SetOwnText(mPlaceholder);
        QTextCursor start(document());
        setTextCursor(start);
        mChangingItself = was;
        return;
    }
    HidePlaceholder();
    setCurrentCharFormat(mSavedTypingAttributes);
}

void SCPlaceholderTextView::HidePlaceholder() {
    if (!IsShowingPlaceholder())
        return;
    // The colour is changed before the text goes, because SetOwnText carries the typing format
    // over to the emptied view. What is typed next has the text colour, not the hint's.
    SetTextColour(palette().color(QPalette::Text));
    SetOwnText(QString());
}

void SCPlaceholderTextView::TextDidChange() {
    if (mChangingItself)
        return;
    // Catches removals that do not come through keyPressEvent, such as a cut or an undo.
    if (toPlainText().isEmpty())
        UpdatePlaceholder();
}

void SCPlaceholderTextView::SelectionDidChange() {
    if (mChangingItself || !IsShowingPlaceholder())
        return;
    QTextCursor cursor = textCursor();
    if (cursor.position() == 0 && !cursor.hasSelection())
        return;
    const bool was = std::exchange(mChangingItself, true);
    // Moves the caret to the start and drops any selection, so selecting all of the hint selects
    // nothing. The flag stops the signals of this move from entering here again.
    cursor.setPosition(0);
    setTextCursor(cursor);
    mChangingItself = was;
}

bool SCPlaceholderTextView::IsDroppedKey(int key) {
    // Relies on Qt numbering F1 to F35 without gaps.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return true;
    static constexpr std::array kSpecial{
        Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,    Qt::Key_Home,       Qt::Key_End,
        Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Print,      Qt::Key_ScrollLock,
        Qt::Key_Pause,  Qt::Key_SysReq, Qt::Key_Clear,  Qt::Key_Menu,    Qt::Key_Help,       Qt::Key_Select,
        Qt::Key_Execute, Qt::Key_Undo,  Qt::Key_Redo,   Qt::Key_Find,    Qt::Key_Mode_switch, Qt::Key_Stop,
        Qt::Key_Cancel};
    return std::find(kSpecial.begin(), kSpecial.end(), key) != kSpecial.end();
}

void SCPlaceholderTextView::keyPressEvent(QKeyEvent* event) {
    if (IsShowingPlaceholder()) {
        if (IsDroppedKey(event->key())) {
            event->accept();
            return;
        }
        // An edit first takes the hint away (Tab inserts a tab, as any character).
        const QString text = event->text();
        const bool typed = !text.isEmpty() && (text.front().isPrint() || text.front() == '\t' || text.front() == '\r');
        // Backspace is named separately because its text is a control character, which the test
        // for typed text does not accept. Ctrl combinations leave the hint in place.
        const bool edits = typed || event->key() == Qt::Key_Backspace;
        if (edits && !(event->modifiers() & Qt::ControlModifier))
            HidePlaceholder();
    }
    SCMinimizableAppTextView::keyPressEvent(event);
    // Needed even with TextDidChange: Backspace on the hint empties the view under the flag, the
    // base class then has nothing to delete and no signal follows, so the hint is put back here.
    if (toPlainText().isEmpty())
        UpdatePlaceholder();
}

void SCPlaceholderTextView::mousePressEvent(QMouseEvent* event) {
    if (IsShowingPlaceholder() && !(event->modifiers() & Qt::ControlModifier))
        return;
    SCMinimizableAppTextView::mousePressEvent(event);
}

void SCPlaceholderTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (IsShowingPlaceholder() && !(event->modifiers() & Qt::ControlModifier))
        return;
    SCMinimizableAppTextView::mouseDoubleClickEvent(event);
}

void SCPlaceholderTextView::mouseMoveEvent(QMouseEvent* event) {
    // Moves without a button still reach the base class. A drag is dropped even with Ctrl held,
    // unlike a press.
    if (IsShowingPlaceholder() && event->buttons() != Qt::NoButton)
        return;
    SCMinimizableAppTextView::mouseMoveEvent(event);
}

void SCPlaceholderTextView::inputMethodEvent(QInputMethodEvent* event) {
    // Text still being composed is not yet part of the document, so the hint goes when text is
    // committed, before the base class inserts it.
    if (IsShowingPlaceholder() && !event->commitString().isEmpty())
        HidePlaceholder();
    SCMinimizableAppTextView::inputMethodEvent(event);
}

void SCPlaceholderTextView::insertFromMimeData(const QMimeData* source) {
    HidePlaceholder();
    SCMinimizableAppTextView::insertFromMimeData(source);
    // Pasted or dropped data may add no text, and then the hint returns.
    if (toPlainText().isEmpty())
        UpdatePlaceholder();
}
