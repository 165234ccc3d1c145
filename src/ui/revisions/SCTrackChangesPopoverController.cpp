/*
 * Decides when a text view's tracked-change popover appears and goes, while the view controller
 * owns the window and the hover delay. Pointer moves come in through the view's hook and are
 * tested against the text and the zone around the popover; DisplayChange then hands a change over,
 * to be shown at once or after the delay. Text notifications come through the observer and hide or
 * move the popover. Two separate blocks hold hovering back: the hover flag, which Hide clears, and
 * the click timer, which runs its full time.
 */
#include "ui/revisions/SCTrackChangesPopoverController.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/revisions/popover/SVTrackedChangeInfo.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/revisions/SCTrackChangesPopoverViewController.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewHost.h"

#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace notify = SVGalleyTextNotifications;

namespace {

// SVGalleyText::HitTest's answer outside the text's area.
constexpr int kOutsideText = 3;

} // namespace

// Keeps the popover in step with the text: scrolling places it again or hides it, typing hides
// it, a selection outside the change hides it.
class SCTrackChangesPopoverController::NotificationObserver : public SVObserver {
public:
    explicit NotificationObserver(SCTrackChangesPopoverController& controller) : mController(&controller)
    {
        SVNotificationCenter& center = SVNotificationCenter::GetInstance();
        for (const char* name : {notify::kScrollPositionChanged, notify::kTextChanged, notify::kSelectionChanged})
            center.AddObserver(this, name);
    }
    ~NotificationObserver() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    NotificationObserver(const NotificationObserver&) = delete;
    NotificationObserver& operator=(const NotificationObserver&) = delete;

    void Notify(const SVNotification& notification) override
    {
        // Null once the view is gone or when its text is not a script; the notification is then
        // ignored.
        SVSPText* text = mController->GetScriptText();
        if (!text)
            return;
        const std::string name = notification.GetName();
        const SVGenericRange<int> selection = text->GetRange(SVSelectionRangeSpec());
        if (name == notify::kScrollPositionChanged) {
            // A scroll sent by this view's own text places the popover again; one from another
            // sender only hides it when the text has moved too far.
            if (notification.GetSender() == static_cast<SVSubject*>(text))
                mController->ReshowIfShown(text);
            else
                mController->OnScrollPositionChanged(text->GetScrollPosition());
        } else if (name == notify::kTextChanged) {
            // Hide also stops a running delay, so a popover cannot come up later with a rectangle
            // and text from before the edit.
            mController->Hide();
        } else if (name == notify::kSelectionChanged) {
            mController->HideIfSelectionOutside(selection);
        }
    }

private:
    SCTrackChangesPopoverController* mController;
};

SCTrackChangesPopoverController::SCTrackChangesPopoverController(SCGalleyTextView& view)
    : QObject(&view), mView(&view)
{
    // Made before the observer, because the observer's notifications reach Hide and IsShown, which
    // use the view controller without a test.
    mViewController = std::make_unique<SCTrackChangesPopoverViewController>(*this);
    mObserver = std::make_unique<NotificationObserver>(*this);
    mClickBlock.setSingleShot(true);
    mClickBlock.setInterval(kClickBlockMs);
    connect(&mClickBlock, &QTimer::timeout, this, [this] { SetHoverBlocked(false); });
    // The hooks outlive a controller deleted before its view: they check it is still there.
    const QPointer<SCTrackChangesPopoverController> self(this);
    view.SetHoverHook([self](const QPoint& point) {
        if (self)
            self->PointerMoved(point);
    });
    view.SetPressHook([self](const QPoint&) {
        if (self)
            self->PointerPressed();
    });
}

SCTrackChangesPopoverController::~SCTrackChangesPopoverController()
{
    // Notifications must end before the view controller they act on is destroyed.
    mObserver.reset();
}

SCTrackChangesPopoverController* SCTrackChangesPopoverController::ForView(const SCGalleyTextView& view)
{
    // Works because the constructor makes the view the controller's QObject parent; a changed
    // parent would make this lookup fail.
    return view.findChild<SCTrackChangesPopoverController*>(QString(), Qt::FindDirectChildrenOnly);
}

SCTrackChangesPopoverController* SCTrackChangesPopoverController::GetActive()
{
    // Each step may find nothing, such as no display manager or a pane of another kind, and the
    // null is carried through to the result.
    const auto& displays = SVDisplayMgr::GetInstance();
    const auto* pane = displays ? dynamic_cast<SCGalleyTextPP*>(displays->GetActivePane()) : nullptr;
    const auto* host = pane ? dynamic_cast<SCGalleyTextViewHost*>(pane->GetView()) : nullptr;
    const SCGalleyTextView* view = host ? host->GetTextView() : nullptr;
    return view ? ForView(*view) : nullptr;
}

SVSPText* SCTrackChangesPopoverController::GetScriptText() const
{
    return mView ? dynamic_cast<SVSPText*>(mView->GetGalleyText()) : nullptr;
}

void SCTrackChangesPopoverController::SetHoverDelay(int milliseconds)
{
    mViewController->SetHoverDelay(milliseconds);
}

// Lifts the hover block in every case, so hovering may show a change again. If a popover is on
// screen while another change waits for its delay, only the wait is cancelled and the window
// stays.
void SCTrackChangesPopoverController::Hide()
{
    SetHoverBlocked(false);
    if (IsShown()) {
        if (mViewController->IsPending())
            mViewController->ClearTimer();
        else
            mViewController->ClosePopover();
    } else {
        mViewController->ClearTimer();
    }
}

bool SCTrackChangesPopoverController::IsShown() const
{
    return mViewController->IsShown();
}

void SCTrackChangesPopoverController::OnScrollPositionChanged(const SVGenericPoint<int>& position)
{
    // The popover stays only while both axes are within tolerance: with an origin of y = 100, a
    // position of 149 keeps it and 150 hides it.
    const SVGenericPoint<int>& origin = GetScrollOrigin();
    if (std::abs(position.x - origin.x) < kScrollTolerance && std::abs(position.y - origin.y) < kScrollTolerance)
        return;
    Hide();
}

bool SCTrackChangesPopoverController::DisplayChange(const SVTrackedChangeInfo& info, bool delayed)
{
    mViewController->SetChange(info.rect, info.style, info.writer, QString::fromStdString(info.text));
    if (delayed) {
        mViewController->StartPopupTimer();
    } else {
        // Show comes before the block, since it refuses to open a hidden popover while hovering is
        // blocked. The block then keeps pointer moves from replacing or closing a popover that was
        // asked for directly.
        mViewController->Show();
        SetHoverBlocked(true);
    }
    return true;
}

bool SCTrackChangesPopoverController::IsOutsidePointerZone(const QPoint& pointer) const
{
    const SVGenericRect<int>& rect = mViewController->GetRect();
    const QWidget* popover = mViewController->GetPopover();
    if (!mView || !popover)
        return true;
    // The popover's place in the view's coordinates.
    const QPoint popoverAt = mView->mapFromGlobal(popover->frameGeometry().topLeft());
    // The anchor lies on the side where the popover is. For a change at x = 100 with width 60, a
    // popover at 174 gives 160 + 14 = 174, and one at 40 gives 100 - 14 = 86. The height is
    // centred on the change, as in Show.
    const int anchorX = popoverAt.x() > rect.x ? rect.x + rect.width + kAnchorGap : rect.x - kAnchorGap;
    const int anchorY = static_cast<int>((rect.y + rect.height / 2) - 0.5 * popover->height());
    return IsOutsideHoverZone({pointer.x(), pointer.y()}, rect, {anchorX, anchorY});
}

void SCTrackChangesPopoverController::PointerMoved(const QPoint& pointer)
{
    SVSPText* text = GetScriptText();
    if (!text || !text->IsTrackingChanges())
        return;
    // A popover shown at once ignores the pointer until something else hides it, and after a click
    // no move counts until the timer has run out.
    if ((IsShown() && IsHoverBlocked()) || IsClickBlocking())
        return;
    const SVGenericPoint<int> point(pointer.x(), pointer.y());
    // Outside the text's area (where the note markers and run adornments are drawn) nothing is
    // shown. The text's drawn-control test is not asked: it acts on the click it is handed.
    if (text->HitTest(point) == kOutsideText)
        Hide();
    else if (IsShown() && IsOutsidePointerZone(pointer))
        Hide();
    // Asked again because Hide may just have closed the popover, so a single move can leave one
    // change and start on the next.
    if (!IsShown())
        ShowPopover(text, &point, nullptr, nullptr, true);
}

void SCTrackChangesPopoverController::PointerPressed()
{
    SVSPText* text = GetScriptText();
    if (!text || !text->IsTrackingChanges())
        return;
    // The flag also defeats a delay that is already running: when it ends, Show finds hovering
    // blocked and opens nothing.
    SetHoverBlocked(true);
    // A further press starts the time anew, so presses at 0 and 600 ms block until 1600 ms. If
    // Hide clears the flag meanwhile, the running timer still turns pointer moves away.
    mClickBlock.start();
}
