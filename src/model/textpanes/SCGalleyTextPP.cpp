/*
 * Joins a text that others own to the platform view that shows it. Key and mouse events come from
 * the view and go to the text or the base pane, while redraws, scrolling and focus requests go
 * back to the view. Connect links the pane with a text through a raw pointer and a weak reference,
 * and methods reach the text through GetGalleyText, which answers null once it is gone. View and
 * text can each be missing, so methods test for what they use. Drawing needs the view's focus,
 * taken and released in pairs.
 */
#include "model/textpanes/SCGalleyTextPP.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/text/SVEmbeddedRefMsgHandler.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/keys/SCNavigationKeyHandlerFactory.h"
#include "model/keys/SVKeyHandlerFactory.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/textpanes/SVGalleyMouseListener.h"
#include "model/textpanes/SVGalleyTextViewHost.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace {

constexpr char kAppearanceChanged[] = "Appearance Changed";
constexpr char kShowLinkedListItem[] = "Show Linked List Item";
constexpr char kBufferedDocumentPaginated[] = "Buffered Document was Paginated";
constexpr char kScrollPositionChanged[] = "Scroll Position Changed";
constexpr char kTextChanged[] = "Text Changed";
constexpr int kAppCommandForF1 = 11;
constexpr int kCutCommand = 12;

// Halves upward: 2.5 gives 3, -2.5 gives -2.
int RoundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

// Locks the view's drawing focus for its lifetime and unlocks it when the view still holds it.
class FocusLock {
public:
    explicit FocusLock(SVGalleyTextViewHost* view) : mView(view)
    {
        if (mView)
            mView->LockFocusIfCanDraw();
    }
    ~FocusLock()
    {
        if (mView && mView->IsFocusView())
            mView->UnlockFocus();
    }
    FocusLock(const FocusLock&) = delete;
    FocusLock& operator=(const FocusLock&) = delete;

private:
    SVGalleyTextViewHost* mView;
};

// Runs the operation on the text's scroller, or on one made for the call for a text made without
// one (a scroller keeps no state of its own).
template <class Operation>
void WithScroller(SVGalleyText& text, Operation&& operation)
{
    if (SVGalleyTextScroller* scroller = text.GetScroller()) {
        operation(*scroller);
        return;
    }
    SVGalleyTextScroller scroller(text);
    operation(scroller);
}

} // namespace

SCGalleyTextPP::SCGalleyTextPP(SVGalleyTextViewHost* view) : mView(view)
{
    Initialize();
}

SCGalleyTextPP::~SCGalleyTextPP()
{
    // The text may still point to this pane as its draw manager, so that pointer is cleared before
    // the pane goes; a different manager set since then is left in place.
    if (SVGalleyText* text = GetGalleyText())
        if (text->GetDrawPrepMgr() == static_cast<SVDrawPrepMgr*>(this))
            text->SetDrawPrepMgr(nullptr);
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    Unlink();
}

void SCGalleyTextPP::Initialize()
{
    SetKeyHandlerFactory(std::make_unique<SVKeyHandlerFactory>(std::make_unique<SCNavigationKeyHandlerFactory>()));
    mRulerGuide = -1;
    SVNotificationCenter::GetInstance().AddObserver(this, kAppearanceChanged, static_cast<SVDisplayPane*>(this));
}

void SCGalleyTextPP::Unlink()
{
    // An expired weak reference means that mText points at a destroyed text, which must not be
    // called; the fields are then only cleared.
    if (mText && !mWeakText.expired())
        mText->DetachSocket(this);
    mText = nullptr;
    mWeakText.reset();
    mConnected = false;
}

void SCGalleyTextPP::Connect(const std::weak_ptr<SVGalleyText>& text)
{
    Unlink();
    // The shared pointer keeps the text in existence while the fields are filled and the socket is
    // attached. An expired reference leaves the pane unlinked and its mouse listener empty.
    if (const std::shared_ptr<SVGalleyText> alive = text.lock()) {
        mText = alive.get();
        mWeakText = alive;
        mConnected = true;
        mText->AttachSocket(this);
    }
    SVGalleyText* linked = GetGalleyText();
    SetMouseListener(linked ? std::make_unique<SVGalleyMouseListener>(*linked) : nullptr);
    if (linked) {
        SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
        centre.AddObserver(this, kShowLinkedListItem, linked);
        centre.AddObserver(this, kBufferedDocumentPaginated, linked);
    }
}

void SCGalleyTextPP::InitializeAndConnect(const std::weak_ptr<SVGalleyText>& text)
{
    Initialize();
    Connect(text);
}

void SCGalleyTextPP::PlugDestroyed(const SVPlug<SVGalleyText>*)
{
    // The text is going away, so the pane forgets it without calling DetachSocket on it.
    mText = nullptr;
    mWeakText.reset();
    mConnected = false;
}

SVGalleyText* SCGalleyTextPP::GetGalleyText() const
{
    // The raw pointer is given out only while the weak reference is alive. It carries no
    // ownership, so work put off until later keeps the weak reference and tests it again, as the
    // context menu in MouseDown does.
    return mText && !mWeakText.expired() ? mText : nullptr;
}

// ---- keys ----

bool SCGalleyTextPP::HandleKeyDown(const SVKey& key, unsigned long flags)
{
    if (!HasText())
        return false;
    const SVKeyEvent event((flags & kCommandFlag) != 0, (flags & kOptionFlag) != 0, (flags & kShiftFlag) != 0,
                           SVEvent::GetCurrentTicks(), std::string(), (flags & kControlFlag) != 0, key);
    if (mView)
        mView->HideCursorUntilMouseMoves();
    // The text gets the view's current surface before the key runs, and the focus taken next lasts
    // until RunKey has returned, so drawing done by the key falls within it.
    AttachGraphics();
    const FocusLock focus(mView);
    return RunKey(event);
}

bool SCGalleyTextPP::HandleKey(const SVKey& key)
{
    if (!HasText())
        return false;
    const std::uint16_t code = key.GetPlatformKeyCode();
    // No flags come with this call, so a modifier counts as pressed only when the key itself is
    // that modifier.
    const SVKeyEvent event(code == kCommandKeyCode, code == kOptionKeyCode, code == kShiftKeyCode,
                           SVEvent::GetCurrentTicks(), std::string(), code == kControlKeyCode, key);
    if (mView) {
        mView->HideCursorUntilMouseMoves();
        mView->LockDisplay();
    }
    return RunKey(event);
}

bool SCGalleyTextPP::RunKey(const SVKeyEvent& event)
{
    // The event arrives const and handling may mark it, so a copy is used; MapKeyToCommand then
    // reads the mark from the same copy.
    SVKeyEvent copy(event);
    const bool handled = HandleKeyEvent(copy) != 0;
    const bool command = MapKeyToCommand(copy);
    DisplayInView();
    return handled || command;
}

bool SCGalleyTextPP::MapKeyToCommand(const SVKeyEvent& event)
{
    if (event.IsHandled())
        return false;
    const std::uint32_t code = event.GetKey().GetCode();
    if (code < kFirstFunctionKey || code > kLastFunctionKey)
        return false;
    const int functionKey = static_cast<int>(code - kFirstFunctionKey) + 1;
    if (functionKey == 1)
        return mView && mView->PerformAppCommand(kAppCommandForF1, true);
    // F2 gives command 12, F3 gives 13 and F4 gives 14; F1 went to the application above, and the
    // remaining function keys are not taken.
    if (functionKey >= 2 && functionKey <= 4)
        return ExecuteCommand(kCutCommand + functionKey - 2) != 0;
    return false;
}

bool SCGalleyTextPP::HandleControlTab(const SVKey& key, unsigned long flags)
{
    if ((flags & kControlFlag) == 0 || key.GetCode() != kTabKey)
        return false;
    if (mView)
        mView->FocusToolbar();
    return true;
}

void SCGalleyTextPP::DisplayInView()
{
    SVGalleyText* text = GetGalleyText();
    if (!text || !mView)
        return;
    // Under HandleKeyDown the focus is normally held already, and it must stay held for the lock's
    // owner to release. Otherwise it is taken just for the refresh; a view that cannot draw now is
    // not refreshed.
    if (mView->IsFocusView()) {
        text->Refresh();
    } else if (mView->LockFocusIfCanDraw()) {
        text->Refresh();
        mView->UnlockFocus();
    }
}

void SCGalleyTextPP::HandleKey(SVKeyEvent& event)
{
    // MapKeyToCommand leaves a handled event alone, so a key that was taken here does not run a
    // function key command as well.
    if (ForwardKeyEvent(event))
        event.SetHandled();
}

void SCGalleyTextPP::DrawCaret(int verb)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    AttachGraphics();
    const FocusLock focus(mView);
    // The mutex is held for the engine call. The port scope is made after the lock and so ends
    // before it, and the focus is released last of all.
    std::scoped_lock lock(text->GetMutex());
    const memory_ref doc = text->GetGalleyRef();
    const GalleyPortScope port(doc);
    gal_draw_cursor(doc, static_cast<std::int16_t>(verb));
}

// ---- mouse ----

void SCGalleyTextPP::MouseDown(const SVMouseEvent& event, const SVGenericPoint<int>& where)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    SVEmbeddedRefMsgHandler* handler = text->GetEmbeddedMsgHandler();
    if (handler) {
        // A first click arms the embedded object's double-click handler. A later click that finds
        // it armed stops here and is left to MouseUp, which calls the double-click function.
        if (event.GetClickCount() == 1)
            handler->InitializeDblClickHandler(*text, event.GetLocation());
        else if (handler->HasDblClickHandler())
            return;
    }
    if (!mView || !mView->IsApplicationActive())
        return;
    Focus();
    if (event.GetButton() != SVMouseEvent::kRightButton) {
        // The flag lasts until the release: MouseUp clears it and drops that release, since the
        // text was not given the press.
        mControlClicked = TakeControlClick(event);
        if (mControlClicked)
            return;
        MouseDownInText(event);
        Refresh();
        return;
    }
    SVGenericPoint<int> at = where;
    if (handler) {
        const SVGenericPoint<int> location = handler->HandleRightClick(*text, event.GetLocation());
        // The handler may move the click, and the menu point moves by the same distance. With
        // where.x at 100, the event at 80 and the handler's answer at 90, at.x becomes 110.
        at.x += location.x - event.GetLocation().x;
        at.y += location.y - event.GetLocation().y;
    }
    if (SVDrawPrepMgr* display = text->GetDrawPrepMgr()) {
        // The menu is queued to run with the draw operations, by which time the text may be gone;
        // the weak reference lets the operation notice that and do nothing.
        std::weak_ptr<SVGalleyText> weak = mWeakText;
        display->AddDrawOperation([this, weak, at](SVDrawPrepMgr&) {
            if (weak.expired() || !mView)
                return;
            mView->ShowContextMenu(*this, at);
        });
    }
}

void SCGalleyTextPP::MouseUp(const SVMouseEvent& event)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    // A double-click function that answers true has dealt with the release, and the text does not
    // get it. One that answers false, or is not set, lets the release go on.
    if (SVEmbeddedRefMsgHandler* handler = text->GetEmbeddedMsgHandler())
        if (event.GetClickCount() > 1 && handler->GetDblClickFunction() &&
            handler->GetDblClickFunction()(*text, event.GetLocation()))
            return;
    if (event.GetButton() == SVMouseEvent::kRightButton)
        return;
    if (mControlClicked) {
        mControlClicked = false;
        return;
    }
    MouseUpInText(event);
}

void SCGalleyTextPP::MouseDragged(const SVMouseEvent& event)
{
    MouseDraggedInText(event);
    SyncScrollPosition();
}

// ---- selection, layout, scrolling ----

void SCGalleyTextPP::RememberSelection()
{
    SVGalleyText* text = GetGalleyText();
    SetStoredRange(text ? text->GetRange(sv::textinterface::range::SELECTION) : SVGenericRange<int>(0x7fffffff, 0, false));
}

void SCGalleyTextPP::UpdateViewRectInBatch()
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    const SVTextUpdateGuard batch(text, 0);
    UpdateViewRect();
}

void SCGalleyTextPP::ResyncWithText()
{
    UpdateSelection();
    SyncScrollPosition();
    if (mView && mView->IsWindowVisible()) {
        const SVDrawPrepGuard drawing(this, true);
        RunDrawOperations();
    }
}

SVGenericRect<int> SCGalleyTextPP::GetPageRectInView() const
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return {};
    const SVGenericRect<int> page = text->GetPageRect();
    const double scale = text->GetEngineScale() / 1000.0;
    // Edges are rounded, not sizes, and the width is the distance between them. At scale 1500 a
    // page from 1 to 2 has edges 1.5 and 3, giving 2 and 3 and so a width of 1.
    const int left = RoundHalfUp(scale * page.x);
    const int top = RoundHalfUp(scale * page.y);
    const int right = RoundHalfUp(scale * (page.x + page.width));
    const int bottom = RoundHalfUp(scale * (page.y + page.height));
    const int width = std::abs(right - left);
    const int height = std::abs(bottom - top);
    const int viewWidth = GetContentRect().width;
    // The page is centred across the view. A page 918 wide in a view of 1000 starts at 500 - 459 =
    // 41; in a view of 800 the result of -59 is raised to 0, so the left edge stays within the
    // view.
    return {std::max(0, viewWidth / 2 - width / 2), std::min(top, bottom), width, height};
}

void SCGalleyTextPP::ScrollAxisBy(int delta, bool vertical)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    // The text's own ScrollBy takes scroll commands (line, page, ends); a delta is an amount.
    WithScroller(*text, [&](SVGalleyTextScroller& scroller) {
        scroller.ScrollByAmount(vertical ? 0 : delta, vertical ? delta : 0);
    });
    SyncScrollPosition();
}

void SCGalleyTextPP::ScrollAxisTo(bool vertical, int value)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    // Only one axis is replaced, so the current position is read first to keep the other.
    SVGenericPoint<int> point = text->GetScrollPosition();
    (vertical ? point.y : point.x) = value;
    WithScroller(*text, [&](SVGalleyTextScroller& scroller) { scroller.SetScrollPosition(point); });
    SyncScrollPosition();
}

void SCGalleyTextPP::SetRulerGuide(int x)
{
    mRulerGuide = x;
    if (mView)
        mView->Display();
}

void SCGalleyTextPP::ClearRulerGuide()
{
    SetRulerGuide(-1);
}

// ---- the ruler's client ----

std::int32_t SCGalleyTextPP::GetZoom()
{
    SVGalleyText* text = GetGalleyText();
    return text ? text->GetScale() : 0;
}

std::int32_t SCGalleyTextPP::GetScale()
{
    SVGalleyText* text = GetGalleyText();
    return text ? text->GetEngineScale() : 0;
}

SVParagraphDesc SCGalleyTextPP::GetParagraphDesc(const SVRangeSpec& range)
{
    SVGalleyText* text = GetGalleyText();
    return text ? text->GetParagraphDesc(range) : SVParagraphDesc();
}

void SCGalleyTextPP::SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    text->SetParagraphDesc(desc, range);
    SVNotificationCenter::GetInstance().PostNotification(kTextChanged, text);
    DisplayInView();
}

std::vector<SVTabStop> SCGalleyTextPP::GetTabStops(const SVRangeSpec& range)
{
    SVGalleyText* text = GetGalleyText();
    return text ? text->GetTabStops(range) : std::vector<SVTabStop>();
}

void SCGalleyTextPP::SetTabStop(const SVTabStop& stop, const SVRangeSpec& range)
{
    if (SVGalleyText* text = GetGalleyText())
        text->SetTabStop(stop, range, true);
}

double SCGalleyTextPP::GetDefaultTabSpacing(const SVRangeSpec& range)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return 0.0;
    const std::scoped_lock lock(text->GetMutex());
    // The range is resolved under the same lock as the engine call, so that the offset still fits
    // the document the engine reads.
    const std::int64_t at = text->ResolveRange(range).start;
    const gal_select_pair start{at, at};
    par_info format{};
    par_info mask{};
    gal_get_par_info(text->GetGalleyRef(), &start, 0, &format, &mask);
    // The division is done in floating point: a spacing of 36 gives 0.5, which integers would turn
    // into 0.
    return static_cast<double>(format.def_tab_space) / 72.0;
}

bool SCGalleyTextPP::GetTextIdleState()
{
    SVGalleyText* text = GetGalleyText();
    return text && text->IsActive();
}

bool SCGalleyTextPP::IsSecure()
{
    SVGalleyText* text = GetGalleyText();
    return text && text->IsReadOnly();
}

void SCGalleyTextPP::Focus()
{
    if (!mView)
        return;
    mView->MakeKeyAndFirstResponder();
}

// ---- the text display's platform side ----

SVPaintSurface SCGalleyTextPP::GetPaintSurface()
{
    return mView ? mView->GetPaintSurface() : SVPaintSurface();
}

void SCGalleyTextPP::LockFocus()
{
    if (mView)
        mView->LockFocusIfCanDraw();
}

void SCGalleyTextPP::UnlockFocus()
{
    if (mView && mView->IsFocusView())
        mView->UnlockFocus();
}

void SCGalleyTextPP::BeginDrawing()
{
    if (mView && !mView->LockFocusIfCanDraw() && mView->IsWindowVisible())
        mView->LogDiagnostic("Unable to lock focus when preparing to draw.");
    SVTextDisplay::BeginDrawing();
}

void SCGalleyTextPP::EndDrawing()
{
    if (mView) {
        // The view is unlocked before the base class ends its drawing. An unfocused view in a
        // visible window means that BeginDrawing got no focus or that it was released in between,
        // and this is logged.
        if (mView->IsFocusView())
            mView->UnlockFocus();
        else if (mView->IsWindowVisible())
            mView->LogDiagnostic("View was not focused after drawing.");
    }
    SVTextDisplay::EndDrawing();
}

void SCGalleyTextPP::NotifyScrolled()
{
    if (mView)
        mView->ScriptDidScroll();
}

void SCGalleyTextPP::Refresh()
{
    if (!mView)
        return;
    mView->SetNeedsDisplay();
    if (IsFocused())
        mView->UpdatePlacards();
}

void SCGalleyTextPP::EnableInteraction()
{
    if (mView)
        mView->EnableInteraction();
}

void SCGalleyTextPP::DisableInteraction()
{
    if (mView)
        mView->DisableInteraction();
}

bool SCGalleyTextPP::IsFocused() const
{
    return mView && mView->IsFirstResponder();
}

int SCGalleyTextPP::GetZoomScale() const
{
    SVGalleyText* text = GetGalleyText();
    // Without a text this answers 1000, where GetZoom answers 0 for the same scale.
    return text ? text->GetScale() : 1000;
}

SVScrollable* SCGalleyTextPP::GetScrollable() const
{
    return GetGalleyText();
}

SVUndoable* SCGalleyTextPP::GetTextUndoable() const
{
    return GetGalleyText();
}

SVKeyListener* SCGalleyTextPP::GetTextKeyListener() const
{
    return GetGalleyText();
}

void SCGalleyTextPP::AttachGraphics()
{
    if (SVGalleyText* text = GetGalleyText())
        text->SetPaintSurface(GetPaintSurface(), false);
}

void SCGalleyTextPP::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kAppearanceChanged) {
        UpdateSelection();
    } else if (name == kShowLinkedListItem) {
        SVGalleyText* text = GetGalleyText();
        // The run comes in the message that names it (the link marker's); a bare notification
        // may carry it as its payload.
        const auto* message = dynamic_cast<const SVShowLinkMessage*>(notification.GetMessage());
        // Neither cast is checked at run time: a payload posted under this name must be a
        // paragraph run.
        const SVAbstractParagraphRun* run =
            message ? static_cast<const SVAbstractParagraphRun*>(message->GetRun())
                    : static_cast<const SVAbstractParagraphRun*>(notification.GetPayload().get());
        // Only the linked text counts as sender, so a late message from a text shown earlier is
        // passed over.
        if (text && notification.GetSender() == text && mView && run)
            mView->ShowLinksForParagraphRun(run);
    } else if (name == kBufferedDocumentPaginated) {
        if (mView)
            mView->AccessibilityNotifyTextChanged();
    } else {
        SVTextDisplay::Notify(notification);
    }
}

// ---- the text pane ----

SVTextInterface* SCGalleyTextPP::GetText() const
{
    return GetGalleyText();
}

SVGenericRect<int> SCGalleyTextPP::GetContentRect() const
{
    if (!mView)
        return {};
    const SVGenericRect<double> bounds = mView->GetBounds();
    // Each value is rounded on its own, and lround takes halves away from zero: -2.5 gives -3
    // here, where RoundHalfUp gives -2.
    return {static_cast<int>(std::lround(bounds.x)), static_cast<int>(std::lround(bounds.y)),
            static_cast<int>(std::lround(bounds.width)), static_cast<int>(std::lround(bounds.height))};
}

void SCGalleyTextPP::SetScrollPosition(const SVGenericPoint<int>& position)
{
    if (position.x == mScrollPosition.x && position.y == mScrollPosition.y)
        return;
    Refresh();
    // The position is stored before the view and the observers are told, so whoever asks the pane
    // then gets the new one.
    mScrollPosition = position;
    NotifyScrolled();
    SVNotificationCenter::GetInstance().PostNotification(kScrollPositionChanged, static_cast<SVDisplayPane*>(this));
}

SVGalleyTextScroller* SCGalleyTextPP::GetScroller() const
{
    SVGalleyText* text = GetGalleyText();
    return text ? text->GetScroller() : nullptr;
}

void SCGalleyTextPP::TakeAction()
{
    SVGalleyText* text = GetGalleyText();
    if (!mView || !mView->HasWindow() || !mView->IsKeyWindow() || !mView->IsFirstResponder() || !text)
        return;
    {
        // The inner block ends the batch before the view is marked for redrawing.
        const SVTextUpdateGuard batch(text, 0);
        SVTextPane::TakeAction();
    }
    mView->SetNeedsDisplay();
}
