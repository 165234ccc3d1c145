/*
 * Connects typing and focus on an index card's fields to the card that holds them. Focus entering
 * the summary is either accepted and announced to the card or passed back to the grid. Typing
 * reaches the card through a handler registered on the text edit, and an edit that was under way
 * is announced as ended when the focus leaves. The script text stays outside this exchange, as it
 * takes neither focus nor mouse.
 */
#include "ui/panes/cards/SCIndexCardFields.h"

#include "core/services/notify/SVMessage.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/fields/SVGalleyTextEdit.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/panes/cards/SCIndexCardCellView.h"

#include <QFocusEvent>
#include <QKeyEvent>

SCIndexSceneHeadingTextField::SCIndexSceneHeadingTextField(SCIndexCardCellView& parentCell)
    : SCSceneCellField(parentCell, SCSceneCellView::kHeadingEditBegan)
{
    TypeInCapitals();
}

SCIndexSummaryTextView::Typing::Typing(SCIndexCardCellView& cell)
    : SVMessageHandler({SVGalleyTextEdit::kEditModified}), mCell(cell)
{
}

void SCIndexSummaryTextView::Typing::HandleMessage(const SVMessage& /*message*/)
{
    mCell.SetDocumentModified();
}

SCIndexSummaryTextView::SCIndexSummaryTextView(SCIndexCardCellView& parentCell)
    : SCSceneSummaryEditView(&parentCell), mParentCell(parentCell), mTyping(parentCell)
{
    setEnableFocusRing(false);
    galleyTextEdit()->Initialize(SVGenericRect<int>(), std::string(), true, false);
    galleyTextEdit()->AddHandler(&mTyping);
}

SCIndexSummaryTextView::~SCIndexSummaryTextView()
{
    // The handler is a member and dies before the base class, so it is taken off the text edit
    // while both still exist.
    galleyTextEdit()->RemoveHandler(&mTyping);
}

bool SCIndexSummaryTextView::event(QEvent* event)
{
    // Tab is caught here because QWidget::event would use it to move the focus before any key
    // handler saw it.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab) {
            mParentCell.SendMessage(SCSceneCellView::kTab);
            return true;
        }
        if (key == Qt::Key_Backtab) {
            mParentCell.GetHeadingField()->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return SCSceneSummaryEditView::event(event);
}

void SCIndexSummaryTextView::focusInEvent(QFocusEvent* event)
{
    // Display mode 1 shows script text. A refusal skips the base handler and sends no edit-began
    // message.
    if (!mParentCell.IsSelected() || mParentCell.GetDisplayMode() == 1 || !isEnabledForInput()) {
        // Refused: the grid keeps the focus.
        if (QWidget* viewport = mParentCell.parentWidget())
            if (QWidget* grid = viewport->parentWidget())
                grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    mParentCell.SendMessage(SCSceneCellView::kSummaryEditBegan);
    SCSceneSummaryEditView::focusInEvent(event);
}

void SCIndexSummaryTextView::focusOutEvent(QFocusEvent* event)
{
    // Read before the base handler runs, so the test below uses the state in which the focus left.
    const bool editing = galleyTextEdit()->IsEditing();
    SCSceneSummaryEditView::focusOutEvent(event);
    if (!editing)
        return;
    galleyTextEdit()->SelectRange(SVRangeSpec(0, 0), true);
    mParentCell.SendMessage(SCSceneCellView::kSummaryEditEnded);
}

SCIndexScriptTextView::SCIndexScriptTextView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    viewport()->setAutoFillBackground(false);
    // A transparent base, with the viewport's own fill off, lets the card colour show through.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
}
