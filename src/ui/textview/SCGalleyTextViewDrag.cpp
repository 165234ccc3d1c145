// The drag and drop side of the text view: the selected text dragged out as the script scrap,
// its plain text and its tags; text, scraps, board items and image files dropped in at the
// offset under the mouse, in one undo step, with the drop caret showing where. A drag onto the
// text it came from moves it, from whichever view of that text, and is refused inside the
// range it carries; anywhere else it copies.
#include "ui/textview/SCGalleyTextView.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/textutils/SVCursorHider.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextViewInternal.h"
#include "ui/textview/drag/SCGalleyCaretView.h"
#include "ui/textview/drag/SCTextDragData.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int kDropActionID = 14;
constexpr double kDragImageOpacity = 0.4;

} // namespace

// Qt's own source is asked first, then the view recorded in our mime data. Null means that neither
// names a text view, which dragEnterEvent takes for a foreign drag.
SCGalleyTextView* SCGalleyTextView::DragSourceOf(const QDropEvent& event)
{
    if (auto* source = qobject_cast<SCGalleyTextView*>(event.source()))
        return source;
    const auto* ours = qobject_cast<const SCTextDragMimeData*>(event.mimeData());
    return ours ? qobject_cast<SCGalleyTextView*>(ours->GetSource()) : nullptr;
}

// Compares the texts, not the views, so two views of one text count as the same. True also
// guarantees that source is not null, which CanDropHere and dropEvent rely on before they read its
// mDragSelection.
bool SCGalleyTextView::ShowsSameText(const SCGalleyTextView* source) const
{
    const SVGalleyText* text = GetGalleyText();
    return source && text && source->GetGalleyText() == text;
}

Qt::DropAction SCGalleyTextView::DropOperation(const QMimeData& data, const SCGalleyTextView* source) const
{
    // A text its document keeps read-only takes no drop.
    const SVGalleyText* text = GetGalleyText();
    if (!text || text->IsReadOnly())
        return Qt::IgnoreAction;
    return sv::textdrag::OperationFor(data, ShowsSameText(source));
}

// Also records the dragged range in mDragSelection, which DraggingFrame, CanDropHere and
// ReceiveDrag read later, so it has to run before them. An empty selection gives null and no drag
// starts.
std::unique_ptr<QMimeData> SCGalleyTextView::MakeDragData()
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return nullptr;
    mDragSelection = text->GetRange(sv::textinterface::range::SELECTION);
    if (mDragSelection.start >= mDragSelection.end)
        return nullptr;
    return sv::textdrag::MakeMimeData(*text, mDragSelection, this);
}

// Clipped to the widget: a selection scrolled wholly out of sight gives an empty rectangle, and
// the drag then goes without a picture.
QRect SCGalleyTextView::DraggingFrame() const
{
    SVGalleyText* text = GetGalleyText();
    if (!text || mDragSelection.start >= mDragSelection.end)
        return {};
    const SVGenericRect<int> bounds = text->GetTextRect(SVRangeSpec(mDragSelection.start, mDragSelection.end), true, true);
    return QRect(bounds.x, bounds.y, bounds.width, bounds.height) & rect();
}

QPixmap SCGalleyTextView::DragPixmap(const QRect& frame)
{
    if (frame.isEmpty())
        return {};
    const QPixmap shown = grab(frame);
    QPixmap faded(shown.size());
    // The size above is in device pixels. At a ratio of 2 a 100 by 20 frame is grabbed as 200 by
    // 40, and without the ratio the faded copy would show at twice its size.
    faded.setDevicePixelRatio(shown.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(kDragImageOpacity);
    painter.drawPixmap(0, 0, shown);
    return faded;
}

void SCGalleyTextView::StartTextDrag(const QPoint& point)
{
    std::unique_ptr<QMimeData> data;
    QRect frame;
    Guarded("Drag", true, [&] {
        setCursor(Qt::ArrowCursor);
        data = MakeDragData();
        frame = DraggingFrame();
    });
    // Null as well when the guarded block failed before the data was made. The mouse flags and the
    // cursor still have to be reset, as no drag will end later to do it.
    if (!data) {
        DraggingEnded(Qt::IgnoreAction);
        return;
    }
    // exec() handles events until the drag is over, so the view can be destroyed meanwhile; this
    // pointer then turns null and DraggingEnded is not called.
    QPointer<SCGalleyTextView> self(this);
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    if (!frame.isEmpty()) {
        drag->setPixmap(DragPixmap(frame));
        // Keeps the picture under the mouse where the text stood: a press at (120, 50) on a frame
        // whose corner is (100, 40) gives (20, 10).
        drag->setHotSpot(point - frame.topLeft());
    }
    // Inside the program a drop moves or copies; another program copies whatever it asks.
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    drag->deleteLater();
    if (self)
        DraggingEnded(done);
}

// The flags and the cursor are reset however the drag ended. After a move the pane takes over the
// selection and scroll position the text now has, since the drop may have landed in another view
// of it. The dragged words are not deleted here, although Qt's drag sources often do so after a
// move.
void SCGalleyTextView::DraggingEnded(Qt::DropAction action)
{
    mMouseDownInView = false;
    mIsSelecting = false;
    mIsDrag = false;
    setCursor(Qt::IBeamCursor);
    if (action != Qt::MoveAction)
        return;
    Guarded("Drag ended", false, [this] {
        SVGalleyText* text = GetGalleyText();
        if (!text || !mPane)
            return;
        const SVGenericRange<int> now = text->GetRange(sv::textinterface::range::SELECTION);
        mPane->SetSelection(SVRangeSpec(now.start, now.end), false);
        mPane->SetScrollPosition(text->GetScrollPosition());
    });
    InvalidateAll();
}

int SCGalleyTextView::DropPositionAt(const QPoint& point)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return 0;
    LockDisplay();
    return std::clamp(text->GetOffsetAtViewPoint({point.x(), point.y()}), 0, text->GetTextSize());
}

// The caret has the height of the font, not of the line, and stands on the line's bottom edge. The
// scale counts in thousandths: at 1500 a 12 point font gives a caret 3 wide and 18 high, and on a
// line from 100 to 130 its top is 112. Small scales would round down to 0, hence the minimum of 1.
QRect SCGalleyTextView::DropCaretRect(int offset) const
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return {};
    const SVGenericRect<int> character = text->GetCaretRect(SVPositionSpec(offset));
    const int size = text->GetTextSize();
    const int scale = text->GetScale();
    // At the end of the text the range is empty instead of reaching past the last character.
    const int points = text->GetFontDesc(SVRangeSpec(offset, std::min(offset + 1, size))).GetSize();
    const int width = std::max(1, scale * 2 / 1000);
    const int height = std::max(1, points * scale / 1000);
    const int bottom = character.y + character.height;
    return QRect(character.x, bottom - height, width, height);
}

// Both edges are refused too, since moving text to its own start or end changes nothing: for a
// range of 10 to 20, offsets 9 and 21 are taken and 10 through 20 are not.
bool SCGalleyTextView::CanDropHere(const SCGalleyTextView* source, int offset) const
{
    if (!ShowsSameText(source))
        return true;
    const SVGenericRange<int>& dragged = source->mDragSelection;
    return offset < dragged.start || offset > dragged.end;
}

void SCGalleyTextView::UpdateCaretPositionForDrag(const QPoint& point, const SCGalleyTextView* source)
{
    if (!mDropCaret)
        mDropCaret = std::make_unique<SCGalleyCaretView>();
    if (mDropCaret->parentWidget() != this)
        mDropCaret->setParent(this);
    const int offset = DropPositionAt(point);
    if (CanDropHere(source, offset)) {
        mDropCaret->setGeometry(DropCaretRect(offset));
        mDropCaret->raise();
        mDropCaret->SetDisplayMode(SCGalleyCaretView::kShown);
    } else {
        mDropCaret->SetDisplayMode(SCGalleyCaretView::kHidden);
    }
}

void SCGalleyTextView::HideDropCaret()
{
    if (!mDropCaret)
        return;
    mDropCaret->StopCaretTimer();
    // Losing its parent takes the caret off the view; mDropCaret still owns it, and the next drag
    // move gives it a parent again.
    mDropCaret->setParent(nullptr);
}

void SCGalleyTextView::ReleaseCursorHider()
{
    // The hider was made from the text held by mHiddenCaretText, so it goes first, while that text
    // is still held.
    mCursorHider.reset();
    mHiddenCaretText.reset();
}

void SCGalleyTextView::dragEnterEvent(QDragEnterEvent* event)
{
    SCGalleyTextView* source = DragSourceOf(*event);
    if (!source) {
        // Another program's drag: what it becomes is told while it moves.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    Qt::DropAction action = Qt::IgnoreAction;
    Guarded("Drag entered", false, [&] {
        if (!mPane || !mPane->HasText())
            return;
        setFocus(Qt::OtherFocusReason);
        SyncToDisplay();
        StopAutoScroll();
        // A hider left from an earlier drag goes before the new text is stored, in the order
        // ReleaseCursorHider keeps.
        ReleaseCursorHider();
        mHiddenCaretText = GetSafeGalleyText();
        mCursorHider = std::make_unique<SVCursorHider>(*mHiddenCaretText);
        action = DropOperation(*event->mimeData(), source);
    });
    event->setDropAction(action);
    event->setAccepted(action != Qt::IgnoreAction);
}

void SCGalleyTextView::dragMoveEvent(QDragMoveEvent* event)
{
    SCGalleyTextView* source = DragSourceOf(*event);
    mIsLocal = source == this;
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
    Guarded("Drag updated", false, [&] {
        if (!mPane || !mPane->HasText())
            return;
        // The text may be shown in another view with its own scroll position; the offset under the
        // mouse must be measured with this view's.
        const PaneSwap swap(*this);
        const QPoint at = event->position().toPoint();
        if (event->possibleActions() != Qt::IgnoreAction)
            UpdateCaretPositionForDrag(at, source);
        action = DropOperation(*event->mimeData(), source);
        accepted = action != Qt::IgnoreAction && CanDropHere(source, DropPositionAt(at));
    });
    event->setDropAction(action);
    event->setAccepted(accepted);
    NeedsDisplay();
}

// Undoes what entering set up. The dragged range stays, because the drag may come back.
void SCGalleyTextView::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (hasFocus())
        clearFocus();
    ReleaseCursorHider();
    StartAutoScroll();
    HideDropCaret();
    NeedsDisplay();
    event->accept();
}

void SCGalleyTextView::dropEvent(QDropEvent* event)
{
    SCGalleyTextView* source = DragSourceOf(*event);
    Qt::DropAction action = Qt::IgnoreAction;
    bool dropped = false;
    Guarded("Drop", true, [&] {
        if (!mPane || !mPane->HasText() || !event->mimeData())
            return;
        const PaneSwap swap(*this);
        const bool sameText = ShowsSameText(source);
        action = DropOperation(*event->mimeData(), source);
        const int offset = DropPositionAt(event->position().toPoint());
        if (action == Qt::IgnoreAction || !CanDropHere(source, offset))
            return;
        // ReceiveDrag reads this view's own range, but the drag recorded it in the view it started
        // from.
        if (sameText && source != this)
            mDragSelection = source->mDragSelection;
        dropped = ReceiveDrag(*event->mimeData(), offset, sameText);
    });
    // The drop is over, taken or not.
    ReleaseCursorHider();
    mMouseDownInView = false;
    mIsDrag = false;
    StopAutoScroll();
    HideDropCaret();
    ForgetValidationHandler();
    if (dropped) {
        // For a drag of our own this is what exec() returns in StartTextDrag, so a move is
        // reported only once the text has been dropped.
        event->setDropAction(action);
        event->accept();
    } else {
        event->ignore();
    }
    NeedsDisplay();
}

bool SCGalleyTextView::ReceiveDrag(const QMimeData& data, int offset, bool sameText)
{
    SVGalleyText* text = GetGalleyText();
    const SVTextInterface::DropData dropped = sv::textdrag::ReadDropData(data);
    // Checked before anything is touched, so refused data leaves the selection as it was.
    if (!text || dropped.empty() || !sv::textdrag::IsSound(dropped, *text))
        return false;
    // The selection can have changed since the drag began; DropText is called with it back on the
    // dragged range.
    if (sameText)
        text->SetSelection(SVRangeSpec(mDragSelection.start, mDragSelection.end), false);
    const std::unique_ptr<SVTextUpdateGuard> drawing = LockDrawing();
    LockDisplay();
    // Declared last, so the undo step closes before the drawing guard is released.
    const SVUndoRecordingScope step(text, kDropActionID);
    mPane->DropText(dropped, offset, sameText, false);
    return true;
}
