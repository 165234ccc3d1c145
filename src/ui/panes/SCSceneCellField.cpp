/*
 * Gives the line edit of a scene cell its focus and key rules. Taking the focus in a selected cell
 * sends the edit-began notification through the cell, and Return or a loss of focus runs the
 * end-edit callback, if one is set. Return does not itself drop the focus here, so the callback
 * can run twice for one edit.
 */
#include "ui/panes/SCSceneCellField.h"

#include "ui/panes/SCSceneCellView.h"

#include <QFocusEvent>
#include <QKeyEvent>

SCSceneCellField::SCSceneCellField(SCSceneCellView& parentCell, const char* editBegan)
    : QLineEdit(&parentCell), mParentCell(parentCell), mEditBegan(editBegan)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // No background of its own: the cell's card colour shows through.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (mEndEdit)
            mEndEdit();
    });
}

void SCSceneCellField::TypeInCapitals()
{
    // textEdited fires only for the user's own edits, so the setText below does not bring control
    // back here.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int caret = cursorPosition();
            setText(upper);
            // Still typed by the writer: setText alone would clear the flag.
            setModified(true);
            // setText moves the caret to the end, so the saved position is put back, held within
            // the new length.
            setCursorPosition(std::min<int>(caret, static_cast<int>(upper.size())));
        }
    });
}

void SCSceneCellField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && mEndEdit)
        mEndEdit();
}

bool SCSceneCellField::event(QEvent* event)
{
    // Tab is caught here because QWidget::event would use it to move the focus before any key
    // handler saw it.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            mParentCell.SendMessage(key == Qt::Key_Tab ? SCSceneCellView::kTab : SCSceneCellView::kBacktab);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void SCSceneCellField::focusInEvent(QFocusEvent* event)
{
    // The early return also skips the edit-began notification. The way up to the grid is cell,
    // viewport, grid.
    if (!mParentCell.IsSelected()) {
        // The field of an unselected cell refuses the focus: the grid keeps it.
        if (QWidget* viewport = mParentCell.parentWidget())
            if (QWidget* grid = viewport->parentWidget())
                grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    QLineEdit::focusInEvent(event);
    mParentCell.SendMessage(mEditBegan);
}
