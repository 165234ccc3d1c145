#include "ui/panes/SCOutlineTextFields.h"

#include "ui/panes/SCOutlineCellView.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QKeyEvent>

SCOutlineRowField::SCOutlineRowField(SCOutlineCellView& parentCell, const char* editBegan)
    : QLineEdit(&parentCell), mParentCell(parentCell), mEditBegan(editBegan)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // No background of its own: the row's card colour shows through.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (mEndEdit)
            mEndEdit();
    });
}

void SCOutlineRowField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && mEndEdit)
        mEndEdit();
}

bool SCOutlineRowField::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            mParentCell.SendMessage(key == Qt::Key_Tab ? SCSceneCellView::kTab : SCSceneCellView::kBacktab);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void SCOutlineRowField::focusInEvent(QFocusEvent* event)
{
    if (!mParentCell.IsSelected()) {
        // The field of an unselected row refuses the focus: the grid keeps it.
        if (QWidget* viewport = mParentCell.parentWidget())
            if (QWidget* grid = viewport->parentWidget())
                grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    QLineEdit::focusInEvent(event);
    mParentCell.SendMessage(mEditBegan);
}

SCOutlineSceneHeadingTextField::SCOutlineSceneHeadingTextField(SCOutlineCellView& parentCell)
    : SCOutlineRowField(parentCell, SCSceneCellView::kHeadingEditBegan)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int caret = cursorPosition();
            setText(upper);
            setCursorPosition(std::min<int>(caret, static_cast<int>(upper.size())));
        }
    });
}

SCOutlineTitleTextField::SCOutlineTitleTextField(SCOutlineCellView& parentCell)
    : SCOutlineRowField(parentCell, SCSceneCellView::kTitleEditBegan)
{
}
