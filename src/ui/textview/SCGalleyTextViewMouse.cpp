// The mouse side of the text view: a press reaches the pane at its release or its first drag, a
// drag in the selection starts a drag of the text, drags beyond the view select and scroll on a
// timer, the wheel scrolls, hovering shows the markers' tips and the images' resize cursors, and
// a press on a paragraph's adornment marks it pressed until the release.
#include "ui/textview/SCGalleyTextView.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/events/SVEvent.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/adornments/SVParagraphAdornments.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextViewInternal.h"
#include "ui/textview/SCGalleyUtils.h"

#include <QCursor>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The pointer may lie this many pixels above or below the view before AutoScrollWithTimer gives
// up; the left and right edges get no such slack.
constexpr int kAutoScrollSlack = 15;
constexpr int kWheelStep = 120;
// Scroll takes a horizontal command and a vertical one, and 0 stands for no movement on that axis,
// so 1 and 2 mean different directions depending on the argument they are passed in.
constexpr int kScrollDown = 1;
constexpr int kScrollUp = 2;
constexpr int kScrollLeft = 1;
constexpr int kScrollRight = 2;

// The casts cut toward zero while QPointF::toPoint rounds: x 10.7 becomes 10 here and 11 there.
// The pane's events use this form; hooks, adornments and resize handles are tested with toPoint.
SVGenericPoint<int> Truncated(const QPointF& point)
{
    return {static_cast<int>(point.x()), static_cast<int>(point.y())};
}

// The Meta key turns any button into a secondary one. A move event reports no button of its own,
// so during a drag the modifier alone decides.
bool IsSecondary(const QMouseEvent& event)
{
    return event.button() == Qt::RightButton || (event.modifiers() & Qt::MetaModifier);
}

// A press on an adornment that a shown paragraph of the script drew marks it pressed, which
// draws it so and, for the link marker, asks for the paragraph's linked board items; the release
// lets go of every pressed one.
void PressAdornments(SVGalleyText* text, const QPoint& where, bool pressed)
{
    // The cast gives null both for a null text and for a text that is no script, so callers need
    // not test first.
    auto* script = dynamic_cast<SVSPText*>(text);
    const std::shared_ptr<SVAbstractParagraphDataMgr> runs = script ? script->GetParagraphDataMgr() : nullptr;
    if (!runs)
        return;
    for (SVAbstractParagraphRun* found :
         runs->GetParagraphRunsInRange(script->GetRange(sv::textinterface::range::VISIBLE))) {
        auto* run = dynamic_cast<SVSPParagraphRun*>(found);
        if (!run)
            continue;
        // Letting go ignores the position: the pointer may have left the adornment since the
        // press, so each run in the range that still has a hot kind is reset.
        if (!pressed) {
            if (run->GetHotAdornment() != 0)
                SVSPParagraphRunAdornments::SetHotAdornment(*run, *script, run->GetHotAdornment(), std::nullopt, false);
            continue;
        }
        for (const SVSPParagraphRunAdornments::Area& area :
             SVSPParagraphRunAdornments::GetAdornmentRects(*run, *script, std::nullopt, true))
            if (QRect(area.rect.x, area.rect.y, area.rect.width, area.rect.height).contains(where)) {
                // The first area hit takes the press and ends the search, so one press marks at
                // most one adornment even where areas overlap.
                SVSPParagraphRunAdornments::SetHotAdornment(*run, *script, area.kind, std::nullopt, true);
                return;
            }
    }
}

} // namespace

// The event starts as a left-button one and is switched afterwards if secondary. Its time is the
// moment of the call, not the Qt event's own timestamp.
SVMouseEvent SCGalleyTextView::MakeMouseEvent(const QMouseEvent& event, int clickCount) const
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    SVMouseEvent made((mods & Qt::ControlModifier) != 0, (mods & Qt::AltModifier) != 0, (mods & Qt::ShiftModifier) != 0,
                      SVEvent::GetCurrentTicks(), SVMouseEvent::kLeftButton, Truncated(event.position()), clickCount);
    if (IsSecondary(event))
        made.SetButton(SVMouseEvent::kRightButton);
    return made;
}

// The location is read from the event itself, so a press that was held back is delivered where it
// happened, not where the pointer is by then.
void SCGalleyTextView::HandleMouseDownEvent(const SVMouseEvent& event)
{
    if (mPane)
        mPane->MouseDown(event, event.GetLocation());
}

void SCGalleyTextView::mousePressEvent(QMouseEvent* event)
{
    // The hook runs ahead of the guarded part, so it hears of the press even when there is no pane
    // or no text.
    if (mPressHook)
        mPressHook(event->position().toPoint());
    Guarded("Mouse down", true, [this, event] {
        if (!mPane || !mPane->HasText())
            return;
        const PaneSwap swap(*this);
        // Counted before the buttons are told apart, so every button feeds the counter. The stored
        // count is reused by the drags and the release, which keeps one click count for the whole
        // gesture.
        mPressClickCount = mClicks.Press(static_cast<int>(event->button()), event->position().toPoint(),
                                         SVEvent::GetCurrentTicks());
        // A secondary press goes to the pane at once and leaves mMouseDownInView alone, since it
        // has neither a text drag nor a drag selection to wait for.
        if (IsSecondary(*event)) {
            window()->activateWindow();
            HandleMouseDownEvent(MakeMouseEvent(*event, mPressClickCount));
            NeedsDisplay();
            return;
        }
        if (event->button() != Qt::LeftButton)
            return;
        const std::unique_ptr<SVTextUpdateGuard> drawing = LockDrawing();
        LockDisplay();
        mMouseDownInView = true;
        PressAdornments(GetGalleyText(), event->position().toPoint(), true);
        mPane->UpdateSelection();
        mIsSelecting = false;
        mIsDrag = false;
        // The press is kept rather than delivered, because the pane would change the selection
        // before it is known whether the user means to drag that selection. The first drag or the
        // release replays it.
        mDragEvent = std::make_unique<SVMouseEvent>(MakeMouseEvent(*event, mPressClickCount));
    });
    event->accept();
}

void SCGalleyTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (mCursorHidden) {
        mCursorHidden = false;
        setCursor(Qt::IBeamCursor);
    }
    Guarded("Mouse dragged", false, [this, event] {
        SVGalleyText* text = GetGalleyText();
        if (!text || !mPane)
            return;
        // With the left button up this is a hover: it reports to the hook, picks a cursor and
        // never reaches the pane.
        if (!(event->buttons() & Qt::LeftButton)) {
            if (mHoverHook)
                mHoverHook(event->position().toPoint());
            // Hovering: the resize cursor over an image's handle, else the I-beam.
            const QPoint at = event->position().toPoint();
            bool overHandle = false;
            for (const SVGenericRect<int>& handle : SCGalleyUtils::GetResizeCursorRects(*text))
                overHandle = overHandle || QRect(handle.x, handle.y, handle.width, handle.height).contains(at);
            setCursor(mIsDrag ? Qt::ArrowCursor : overHandle ? Qt::SizeFDiagCursor : Qt::IBeamCursor);
            return;
        }
        // A press that did not begin in this view selects nothing, and once the text drag has
        // begun further moves must not select either.
        if (!mMouseDownInView || mIsDrag)
            return;
        const SVGenericPoint<int> at = Truncated(event->position());
        const SVGenericRange<int> selection = text->GetRange(sv::textinterface::range::SELECTION);
        // Where the press was: a drag that starts in the selection drags it.
        const SVGenericPoint<int> pressed = mDragEvent ? mDragEvent->GetLocation() : at;
        // An empty selection cannot be dragged, so the hit test is skipped and -1 fails the range
        // test below. With a selection of 10 to 20, presses at offsets 10 to 19 start a text drag
        // and one at 20 does not.
        const int offset = selection.end > selection.start ? text->GetOffsetAtViewPoint(pressed) : -1;
        // Once a drag selection is under way, mIsSelecting keeps it one, although the selection it
        // has made may by now contain the press.
        if (!mIsSelecting && offset >= selection.start && offset < selection.end) {
            // Set before the drag starts, so that any move arriving while it runs returns at the
            // test above.
            mIsDrag = true;
            KeepSelection(selection);
            StartTextDrag(event->position().toPoint());
            return;
        }
        const PaneSwap swap(*this);
        const std::unique_ptr<SVTextUpdateGuard> drawing = LockDrawing();
        LockDisplay();
        // The first real drag delivers the held press, which gives the pane its starting point.
        // The flag then stops later moves, and the release, from delivering it again.
        if (!mIsSelecting) {
            if (mDragEvent)
                HandleMouseDownEvent(*mDragEvent);
            mIsSelecting = true;
        }
        const SVMouseEvent dragged = MakeMouseEvent(*event, mPressClickCount);
        // At an edge the pointer can rest without sending more moves, so a timer repeats the drag.
        // In a view 300 high, y 300 or y 0 starts it. From here mDragEvent holds the latest drag,
        // no longer the press.
        if ((at.y >= height() || at.y <= 0) && !mDragSelectTimer.isActive()) {
            mDragEvent = std::make_unique<SVMouseEvent>(dragged);
            mDragSelectTimer.start();
        }
        mPane->MouseDragged(dragged);
    });
    NeedsDisplay();
}

void SCGalleyTextView::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded("Mouse up", true, [this, event] {
        if (!mPane || !mPane->HasText())
            return;
        const PaneSwap swap(*this);
        if (IsSecondary(*event)) {
            mPane->MouseUp(MakeMouseEvent(*event, mPressClickCount));
            return;
        }
        // A release whose press was not taken by this view has nothing to finish.
        if (!mMouseDownInView)
            return;
        PressAdornments(GetGalleyText(), event->position().toPoint(), false);
        if (mIsDrag) {
            // The drag of the selected text took the press: no click.
            mMouseDownInView = false;
            mIsSelecting = false;
            mIsDrag = false;
            return;
        }
        LockDisplay();
        // A plain click reaches the pane as its press and its release together.
        if (!mIsSelecting && mDragEvent)
            HandleMouseDownEvent(*mDragEvent);
        const std::unique_ptr<SVTextUpdateGuard> drawing = LockDrawing();
        // While the timer ran, its last position is in mDragEvent; the pane gets that one first
        // and the true release afterwards. Stopping the timer first keeps a further tick from
        // extending the selection.
        if (mDragSelectTimer.isActive()) {
            mDragSelectTimer.stop();
            if (mDragEvent)
                mPane->MouseUpInText(*mDragEvent);
        }
        // The gesture is over before the pane hears of the release, so anything it triggers finds
        // the flags already cleared.
        mMouseDownInView = false;
        mIsSelecting = false;
        mIsDrag = false;
        mPane->MouseUp(MakeMouseEvent(*event, mPressClickCount));
    });
    NeedsDisplay();
    event->accept();
}

void SCGalleyTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The view counts its own clicks: the second press of a double click is a press.
    mousePressEvent(event);
}

void SCGalleyTextView::DragScrollWithTimer()
{
    // The timer stops itself when the press has ended or the text has gone, so no other code has
    // to catch those cases.
    if (!mPane || !mPane->HasText() || !mMouseDownInView || !mDragEvent) {
        mDragSelectTimer.stop();
        return;
    }
    const PaneSwap swap(*this);
    // A tick carries no mouse event, so the pointer is asked for directly and converted to view
    // coordinates.
    QPoint at = mapFromGlobal(QCursor::pos());
    // Any position at or above the top edge becomes -1, so y 0 and y -30 act alike. A view
    // touching the top of the screen could otherwise never see the pointer above it.
    if (at.y() <= 0)
        at.setY(-1);
    // Only the location changes; the modifiers and click count of the stored drag stay in force
    // for every tick.
    mDragEvent->SetLocation({at.x(), at.y()});
    LockDisplay();
    mPane->MouseDragged(*mDragEvent);
    NeedsDisplay();
}

void SCGalleyTextView::StartAutoScroll()
{
    // Calling this while the timer runs begins a full interval again.
    mAutoScrollTimer.stop();
    mAutoScrollTimer.start();
}

void SCGalleyTextView::StopAutoScroll()
{
    mAutoScrollTimer.stop();
}

void SCGalleyTextView::AutoScrollWithTimer()
{
    const QPoint at = mapFromGlobal(QCursor::pos());
    // For a view 400 high the scrolling goes on while y lies between -15 and 415 and x between 0
    // and the width; beyond that, or without text, the timer ends.
    if (!mPane || !mPane->HasText() || at.x() < 0 || at.x() > width() || at.y() < -kAutoScrollSlack ||
        at.y() > height() + kAutoScrollSlack) {
        StopAutoScroll();
        return;
    }
    const PaneSwap swap(*this);
    LockDisplay();
    mPane->Scroll(0, at.y() >= height() ? kScrollDown : kScrollUp);
    NeedsDisplay();
}

void SCGalleyTextView::wheelEvent(QWheelEvent* event)
{
    Guarded("Scroll wheel", false, [this, event] {
        SVGalleyText* text = GetGalleyText();
        if (!text || !mPane)
            return;
        if (event->modifiers() & Qt::ControlModifier) {
            // Ctrl with the wheel is this platform's pinch.
            const int steps = event->angleDelta().y();
            // Magnify gets the direction alone, however far the wheel turned, and a purely
            // sideways turn changes nothing.
            if (steps != 0)
                Magnify(steps > 0 ? 1.0 : -1.0);
            return;
        }
        const PaneSwap swap(*this);
        const SVGenericPoint<int> from = mPane->GetScrollPosition();
        const std::unique_ptr<SVTextUpdateGuard> drawing = LockDrawing();
        const bool focused = LockFocusIfCanDraw();
        const bool horizontal = text->GetHorizontalAutoScroll();
        // Devices that report pixels move the text by exactly that amount. The sign is turned
        // because a positive delta moves the content down, which lowers the scroll position.
        if (!event->pixelDelta().isNull()) {
            const QPoint delta = event->pixelDelta();
            if (horizontal && delta.x() != 0)
                mPane->ScrollAxisBy(-delta.x(), false);
            if (delta.y() != 0)
                mPane->ScrollAxisBy(-delta.y(), true);
        } else {
            // Wheel lines: one scroll command per whole step of 120, the rest kept for the next.
            mAngleRemainder += event->angleDelta();
            // Division cuts toward zero, so the remainder keeps its sign. Three turns of -50 add
            // up to -50, -100 and -150: the third gives one step down and leaves -30.
            const int vertical = mAngleRemainder.y() / kWheelStep;
            const int across = horizontal ? mAngleRemainder.x() / kWheelStep : 0;
            mAngleRemainder.ry() -= vertical * kWheelStep;
            // Sideways turns are dropped while the text does not scroll horizontally, so they
            // cannot pile up and cause a jump once it does.
            mAngleRemainder.rx() = horizontal ? mAngleRemainder.x() - across * kWheelStep : 0;
            // Both axes share the loop until the shorter one runs out. Two steps up and one right
            // give a right-and-up command, then an up command alone.
            for (int i = 0; i < std::max(std::abs(vertical), std::abs(across)); ++i)
                mPane->Scroll(i < std::abs(across) ? (across > 0 ? kScrollLeft : kScrollRight) : 0,
                              i < std::abs(vertical) ? (vertical > 0 ? kScrollUp : kScrollDown) : 0);
        }
        // Focus is given back only if it was obtained.
        if (focused)
            UnlockFocus();
        // The text moved under the whole view: the view is drawn again where it now stands.
        if (mPane->GetScrollPosition() != from)
            InvalidateAll();
        StartDidScroll();
    });
    event->accept();
}

// Each wheel event restarts the wait, so a run of them counts as one scroll for as long as they
// come closer together than the interval.
void SCGalleyTextView::StartDidScroll()
{
    mDidScrollTimer.stop();
    SetDidScroll(true);
    mDidScrollTimer.start();
}

void SCGalleyTextView::SetDidScroll(bool scrolled)
{
    // Only the change from true to false notifies, so accessibility hears of the text once the
    // scrolling has settled and repeated calls with the same value stay silent.
    const bool was = std::exchange(mDidScroll, scrolled);
    if (was && !scrolled)
        mHost->AccessibilityNotifyTextChanged();
}

// The hit test needs the position in the view, while QToolTip places the tip by the screen
// position. The result says whether a tip is shown; a tip left from before is hidden otherwise.
bool SCGalleyTextView::ShowToolTip(const QPoint& where, const QPoint& global)
{
    auto* script = dynamic_cast<SVSPText*>(GetGalleyText());
    if (!script) {
        QToolTip::hideText();
        return false;
    }
    // The markers are hit-tested when the tip is asked for, never on every key.
    std::string tip;
    const SVGenericRange<int> visible = script->GetRange(sv::textinterface::range::VISIBLE);
    const std::shared_ptr<SVAbstractParagraphDataMgr> runs = script->GetParagraphDataMgr();
    if (runs)
        for (SVAbstractParagraphRun* found : runs->GetParagraphRunsInRange(visible)) {
            const auto* run = dynamic_cast<const SVSPParagraphRun*>(found);
            if (!run)
                continue;
            // The first area under the pointer with a non-empty tip wins; an area whose tip is
            // empty leaves the choice to the next one.
            for (const SVSPParagraphRunAdornments::Area& area :
                 SVSPParagraphRunAdornments::GetAdornmentRects(*run, *script, std::nullopt, true))
                if (tip.empty() && QRect(area.rect.x, area.rect.y, area.rect.width, area.rect.height).contains(where))
                    tip = SVSPParagraphRunAdornments::GetAdornmentToolTip(area.kind);
        }
    if (tip.empty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(global, QString::fromStdString(tip), this);
    return true;
}
