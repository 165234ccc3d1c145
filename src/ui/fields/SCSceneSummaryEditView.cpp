#include "ui/fields/SCSceneSummaryEditView.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textcommands/SVGalleyCmdHandler.h"
#include "platform/events/SCEventConverter.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QWheelEvent>

#include <cstdlib>

namespace {

constexpr int kFieldMargin = 5;

} // namespace

SCSceneSummaryEditView::SCSceneSummaryEditView(QWidget* parent)
    : QWidget(parent), mField(std::make_shared<SCCocoaGalleyTextEdit>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    mField->SetMargins(kFieldMargin);
}

SCSceneSummaryEditView::~SCSceneSummaryEditView()
{
    if (mField && mField->IsEditing())
        mField->EndEditing();
}

void SCSceneSummaryEditView::setEnabledForInput(bool enabled)
{
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    update();
    if (!enabled && hasFocus())
        clearFocus();
}

SVGraphicsImp* SCSceneSummaryEditView::GetPort()
{
    EnsureBackingImage();
    return mBacking.GetPort();
}

void SCSceneSummaryEditView::EnsureBackingImage()
{
    if (mBacking.GetSize() != size() || mBacking.GetDevicePixelRatio() != devicePixelRatioF())
        mBacking.Rebuild(size(), devicePixelRatioF());
}

void SCSceneSummaryEditView::executeCommand(int commandID)
{
    switch (commandID) {
    case kCutCommand:
        mField->Cut();
        prepareUndoForItemControl();
        break;
    case kCopyCommand:
        mField->Copy();
        break;
    case kPasteCommand:
        mField->Paste();
        prepareUndoForItemControl();
        break;
    default:
        mField->ExecuteCommand(commandID);
        if (commandID == kDeleteCommand)
            prepareUndoForItemControl();
        break;
    }
    update();
}

bool SCSceneSummaryEditView::validateCommand(int commandID)
{
    switch (commandID) {
    case kCutCommand:
    case kCopyCommand:
    case kDeleteCommand: {
        const SVGenericRange<int> selection = mField->GetSelection();
        return selection.start != selection.end;
    }
    case kPasteCommand:
    case kSelectAllCommand:
        return true;
    default:
        return false;
    }
}

void SCSceneSummaryEditView::keyPressEvent(QKeyEvent* event)
{
    if (!mEnabled) {
        event->ignore();
        return;
    }
    SVEvent::SetLastEventTicks(SVEvent::GetCurrentTicks());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))) {
        focusNextPrevChild(false);
        return;
    }
    if (event->key() == Qt::Key_Tab) {
        focusNextPrevChild(true);
        return;
    }
    const SVKeyEvent key = SCEventConverter::ToKeyEvent(*event);
    if (key.GetKey().GetCode() >= SVKey::kUpArrow && key.GetKey().GetCode() <= SVKey::kPageDown) {
        mField->RouteKey(key);
    } else if (key.IsCommandDown() || key.IsControlDown() || event->text().isEmpty()) {
        event->ignore();
        return;
    } else {
        // A key that composed several characters (a dead key and its letter) is typed once.
        mField->TypeText(event->text().toStdString());
    }
    update();
    prepareUndoForItemControl();
}

void SCSceneSummaryEditView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!mEnabled) {
        event->ignore();
        return;
    }
    const QString commit = event->commitString();
    mPreedit = event->preeditString();
    if (!commit.isEmpty()) {
        mField->TypeText(commit.toStdString());
        prepareUndoForItemControl();
    }
    update();
    event->accept();
}

QVariant SCSceneSummaryEditView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImCursorRectangle:
        return CaretRect();
    case Qt::ImEnabled:
        return mEnabled;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

QRect SCSceneSummaryEditView::CaretRect() const
{
    const SVGalleyText* text = mField->GetGalleyText();
    const SVGenericRect<int> caret = text->GetCaretRect(sv::textinterface::range::SELECTION_END_POSITION);
    return QRect(caret.x, caret.y, std::max(caret.width, 1), std::max(caret.height, 1));
}

void SCSceneSummaryEditView::mousePressEvent(QMouseEvent* event)
{
    if (!mEnabled || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    mField->MouseDownAt(SCEventConverter::ToMouseEvent(*event, 1));
    update();
}

void SCSceneSummaryEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!mEnabled || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    mField->SelectWordAt(SVGenericPoint<int>(at.x(), at.y()));
    update();
}

void SCSceneSummaryEditView::mouseMoveEvent(QMouseEvent* event)
{
    if (!mEnabled || !(event->buttons() & Qt::LeftButton))
        return;
    mField->DragTo(SCEventConverter::ToMouseEvent(*event, 1));
    update();
}

void SCSceneSummaryEditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mField->MouseUpAt(SCEventConverter::ToMouseEvent(*event, 1));
    update();
}

void SCSceneSummaryEditView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        QWidget::wheelEvent(event);
        return;
    }
    // Small deltas (a touchpad's) add up until they make whole steps.
    mWheelRemainder += event->angleDelta().y();
    const int steps = mWheelRemainder / kWheelStep;
    mWheelRemainder -= steps * kWheelStep;
    for (int i = 0; i < std::abs(steps); ++i)
        mField->Scroll(0, steps < 0 ? 1 : 2);
    if (steps != 0)
        update();
    event->accept();
}

void SCSceneSummaryEditView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!mEnabled || mField->IsEditing())
        return;
    mField->BeginEditing();
    update();
    SVNotificationCenter::GetInstance().PostNotification(kTextBeginEditing);
}

void SCSceneSummaryEditView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (!mField->IsEditing())
        return;
    mPreedit.clear();
    mField->EndEditing();
    update();
    SVNotificationCenter::GetInstance().PostNotification(kTextFinishedEditing);
    Q_EMIT editingFinished();
}

void SCSceneSummaryEditView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EnsureBackingImage();
    mField->UpdateLayout(SVGenericRect<int>(), false);
}

void SCSceneSummaryEditView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    EnsureBackingImage();
    if (!mBacking.IsNull()) {
        mField->DrawInView(true);
        mBacking.TakeDrawn();
        mBacking.BlitTo(painter, rect());
    }
    if (!mPreedit.isEmpty()) {
        const QRect caret = CaretRect();
        const QFontMetrics metrics(font());
        const QRect box(caret.x(), caret.y(), metrics.horizontalAdvance(mPreedit) + 2, metrics.height());
        painter.fillRect(box, palette().base());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, mPreedit);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
    }
    if (mEnableFocusRing && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
