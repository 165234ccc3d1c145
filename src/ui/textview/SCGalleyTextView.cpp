/*
 * Shows a galley text in a widget: the engine draws into a backing image, and paintEvent copies
 * that image to the screen. Areas to draw anew gather in mStale, which the next paint hands to
 * RenderStale; what was drawn outside a paint reaches the screen through ShowDrawn. Several views
 * can show one text, which has a single draw manager, paint surface and scroll position, so
 * painting, resizing and text actions run inside a PaneSwap that lends the text to the view and
 * then gives it back. Gaining the focus makes the view the text's home through Activated.
 */
#include "ui/textview/SCGalleyTextView.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/events/SVEvent.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/graphics/SVGalleyDrawScope.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/galleytext/textutils/SVCursorHider.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/events/SCGuardedHandler.h"
#include "platform/graphics/SCCocoaPaintSurface.h"
#include "platform/graphics/SCWidgetDrawPrep.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCGalleyTextViewHost.h"
#include "ui/textview/SCGalleyTextViewInternal.h"
#include "ui/textview/SCGalleyUtils.h"
#include "ui/textview/drag/SCGalleyCaretView.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace {

constexpr char kSwitchDocumentPane[] = "Switch Document Pane";
constexpr char kSplitViewPanelActivated[] = "SplitView Panel Activated";
constexpr char kSplitViewPanelDeactivated[] = "SplitView Panel Deactivated";
constexpr char kPaneDeactivated[] = "Pane Deactivated";
constexpr int kDragSelectInterval = 50;
constexpr int kDidScrollInterval = 250;
constexpr int kPanelDrewDelay = 300;

// Graphics over the view's port that do not own it.
SVGraphics PortGraphics(SCBackingImage::Port* port)
{
    // The aliasing constructor with an empty owner gives a pointer that counts and deletes
    // nothing, so these graphics must not be used after the backing image has dropped the port.
    return SVGraphics(std::shared_ptr<SVGraphicsImp>(std::shared_ptr<void>(), port));
}

// Draws a view again whole, within the bounds its text then has, when the text it shows changes
// its appearance: one view of a split zoomed changes the scale the other draws at too.
class AppearanceObserver : public SVObserver {
public:
    AppearanceObserver(SCGalleyTextView& view, SVGalleyText& text) : mView(&view)
    {
        SVNotificationCenter::GetInstance().AddObserver(this, SVGalleyTextNotifications::kAppearanceChanged, &text);
    }
    ~AppearanceObserver() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    AppearanceObserver(const AppearanceObserver&) = delete;
    AppearanceObserver& operator=(const AppearanceObserver&) = delete;
    void Notify(const SVNotification&) override
    {
        if (mView)
            mView->InvalidateAll();
    }

private:
    // Turns null when the view is destroyed, so a late notice does nothing.
    QPointer<SCGalleyTextView> mView;
};

// The page's left edge (page units) that puts a page of the width in the middle of a view that
// many pixels wide, 0 in a narrower one. Of the edges next to the middle, the one nearest a whole
// pixel, so that the glyphs fall on the pixels as they do with the page at the view's edge.
int CentredPageLeft(int viewWidth, int pageWidth, int engineScale)
{
    const double scale = engineScale / 1000.0;
    if (scale <= 0)
        return 0;
    // With scale 1500, a view 1000 wide and a page 600 wide this is (666.6 - 600) / 2, cut to 33.
    // Of the edges 31 to 35, 32 falls on pixel 48 exactly and is returned; 33 would fall on 49.5.
    const int middle = static_cast<int>((viewWidth / scale - pageWidth) / 2);
    if (middle <= 0)
        return 0;
    int best = middle;
    double nearest = 1;
    for (int left = std::max(0, middle - 2); left <= middle + 2; ++left) {
        const double pixels = left * scale;
        const double off = std::abs(pixels - std::round(pixels));
        // The small margin keeps rounding noise from deciding between equal edges: the leftmost
        // wins, as 32 does over 34 (pixel 51) in the example above.
        if (off < nearest - 1e-9) {
            nearest = off;
            best = left;
        }
    }
    return best;
}

// Moves the text to the scroll position (within its extent).
void ScrollTextTo(SVGalleyText& text, const SVGenericPoint<int>& position)
{
    if (SVGalleyTextScroller* scroller = text.GetScroller())
        scroller->SetScrollPosition(position);
}

} // namespace

// Sets the engine's no-cursor bit under the text's lock. When the bit is set already, this scope
// records nothing and so does not clear it at the end; of nested scopes only the one that set the
// bit takes it away.
void SCCaretOffScope::Raise(const std::shared_ptr<SVGalleyText>& text)
{
    if (!text || mRaised)
        return;
    std::scoped_lock lock(text->GetMutex());
    const memory_ref doc = text->GetGalleyRef();
    const std::int64_t state = gal_locked<galley_rec>(doc)->state;
    if (state & gal_state_no_cursor)
        return;
    gal_set_state_word(doc, state | gal_state_no_cursor);
    mText = text;
    mRaised = true;
}

// Clears the one bit in the state as it is now, so other bits changed in the meantime survive. A
// text that has gone needs nothing. An exception that left a destructor would end the program, so
// a standard one is logged instead.
SCCaretOffScope::~SCCaretOffScope()
{
    const std::shared_ptr<SVGalleyText> text = mText.lock();
    if (!mRaised || !text)
        return;
    try {
        std::scoped_lock lock(text->GetMutex());
        const memory_ref doc = text->GetGalleyRef();
        gal_set_state_word(doc, gal_locked<galley_rec>(doc)->state & ~gal_state_no_cursor);
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Text view", error.what());
    }
}

// Lends the text to this view's pane for the length of a scope. If another manager or another
// view's surface is in place, it is replaced and later restored (mSwapped). If the text already
// draws for this pane into this view, an outdated surface is renewed and stays. If the manager,
// the surface and the scroll position all fit already, the text is not touched.
SCGalleyTextView::PaneSwap::PaneSwap(SCGalleyTextView& view) : mView(view)
{
    SCGalleyTextPP* pane = view.mPane.get();
    mText = view.GetGalleyText();
    if (!mText || !pane)
        return;
    mActive = true;
    mPreviousManager = mText->GetDrawPrepMgr();
    // The caret is turned off only while the text is borrowed from another manager; a text that is
    // this pane's own keeps it.
    if (mPreviousManager && mPreviousManager != static_cast<SVDrawPrepMgr*>(pane))
        mCaretOff.Raise(std::static_pointer_cast<SVGalleyText>(mText->weak_from_this().lock()));
    mPreviousSurface = mText->GetPaintSurface();
    mPreviousScroll = mText->GetScrollPosition();
    const SVPaintSurface mine = view.GetPaintSurface();
    // The text already drawing for this pane into this view keeps the view's surface as it is
    // now: putting back the one it had, taken before the view was resized or scrolled, would
    // only move the text's visible rectangle back and forth on every event.
    const bool own = mPreviousManager == static_cast<SVDrawPrepMgr*>(pane) &&
                     mPreviousSurface.GetView() == static_cast<QWidget*>(&view);
    const bool stale = !(mPreviousSurface == mine);
    mSwapped = !own && (mPreviousManager != static_cast<SVDrawPrepMgr*>(pane) || stale);
    const SVGenericPoint<int> scroll = pane->GetScrollPosition();
    const bool scrolled = scroll.x != mPreviousScroll.x || scroll.y != mPreviousScroll.y;
    // Each view shows the page in its own middle: a view visiting the text moves the page there
    // for as long as it draws or handles an event (the text's own view moved it when resized).
    const SVGenericRect<int> page = mText->GetPageRect();
    // A page of negative width has no middle to work out, so its edge stays.
    const int left = page.width >= 0 ? CentredPageLeft(view.width(), page.width, mText->GetEngineScale()) : page.x;
    const bool movesPage = mSwapped && left != page.x;
    if (!mSwapped && !scrolled && !stale)
        return;
    const SVTextUpdateGuard batch(mText, 0);
    mText->SetDrawPrepMgr(pane);
    mText->SetPaintSurface(mine, false);
    if (scrolled)
        ScrollTextTo(*mText, scroll);
    if (movesPage) {
        // Kept before the move, since afterwards the text only knows the new edge.
        mPreviousPageLeft = page.x;
        mMovedPage = true;
        mText->MovePageLeftEdge(left);
    }
}

// Gives the text back, unless the view has lost its pane or shows another text by now. A view
// without the focus keeps its scroll position in its pane and returns the text's former one: if
// the text stood at y 0, the visiting pane at 500 and the action scrolled to 540, the pane keeps
// 540 and the text goes back to 0. In the focused view a scroll stays in the text.
SCGalleyTextView::PaneSwap::~PaneSwap()
{
    if (!mActive || mView.mPane == nullptr || mView.GetGalleyText() != mText)
        return;
    try {
        const SVGenericPoint<int> now = mText->GetScrollPosition();
        const bool visiting = !mView.IsFirstResponder();
        const bool moved = now.x != mPreviousScroll.x || now.y != mPreviousScroll.y;
        if (!mSwapped && !(visiting && moved))
            return;
        const SVTextUpdateGuard batch(mText, 0);
        if (visiting && moved) {
            mView.mPane->SetScrollPosition(now);
            ScrollTextTo(*mText, mPreviousScroll);
        }
        if (mSwapped) {
            // Page edge, surface and manager go back in the reverse of the order in which they
            // were set.
            if (mMovedPage)
                mText->MovePageLeftEdge(mPreviousPageLeft);
            mText->SetPaintSurface(mPreviousSurface, false);
            mText->SetDrawPrepMgr(mPreviousManager);
        }
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Text view", error.what());
    }
}

namespace {

// The band of the view that the paragraphs from the one holding start to the one holding end
// cover (full width, view co-ordinates).
QRect ParagraphBand(const SVGalleyText& text, int start, int end, int width)
{
    // The clamps let a caller pass offsets that an edit has left beyond the end; the last
    // paragraph's end is cut to the text size as well.
    const int size = text.GetTextSize();
    const int from = SVParagraphRangeSpec::ParagraphAt(&text, std::clamp(start, 0, size), 1).start;
    const int to = SVParagraphRangeSpec::ParagraphAt(&text, std::clamp(end, 0, size), 1).end;
    const SVGenericRect<int> band = text.GetTextRect(SVRangeSpec(from, std::min(to, size)), true, true);
    return QRect(0, band.y, width, band.height);
}

} // namespace

// Takes a snapshot before a key is handled. While the depth is above 0, redraw requests from the
// text's surface only collect in mKeyInvalid, and the destructor cuts them down to what really
// changed. Only the outermost scope takes the snapshot, so nested ones cannot overwrite it with a
// half-finished state.
SCGalleyTextView::KeyRepaint::KeyRepaint(SCGalleyTextView& view) : mView(view), mText(view.GetGalleyText())
{
    ++mView.mKeyRepaintDepth;
    if (!mText || mView.mKeyRepaintDepth > 1)
        return;
    mView.mKeyInvalid = QRect();
    mSize = mText->GetTextSize();
    mScroll = mText->GetScrollPosition();
    mSelection = mText->GetRange(sv::textinterface::range::SELECTION);
    mBand = ParagraphBand(*mText, mSelection.start, mSelection.end, mView.width());
    // The start of the paragraph after the selection serves as a probe: if its top is the same
    // after the key, the lines below have not moved. At the end of the text there is none, and the
    // top is -1.
    mNext = SVParagraphRangeSpec::ParagraphAt(mText, std::clamp(mSelection.end, 0, mSize), 1).end;
    mNextTop = mNext < mSize ? mText->GetTextRect(SVRangeSpec(mNext), true, true).y : -1;
}

// Only the outermost scope asks for the paint, and only if the text asked for one and is still the
// view's text.
SCGalleyTextView::KeyRepaint::~KeyRepaint()
{
    if (--mView.mKeyRepaintDepth > 0 || !mText || mView.GetGalleyText() != mText)
        return;
    const QRect asked = std::exchange(mView.mKeyInvalid, QRect());
    if (asked.isEmpty())
        return;
    // The whole requested area is the fallback: if measuring throws, too much is drawn rather than
    // too little.
    QRect changed = asked;
    try {
        changed = Changed() & asked;
    } catch (const std::exception&) {
    }
    mView.mStale |= changed;
    mView.update(changed);
}

// Finds what a key can have changed: the paragraphs of the old and of the new selection, and
// everything below them if the following paragraph moved. After a scroll each line stands
// elsewhere, so the whole view counts.
QRect SCGalleyTextView::KeyRepaint::Changed() const
{
    const QRect all = mView.rect();
    const SVGenericPoint<int> scroll = mText->GetScrollPosition();
    if (scroll.x != mScroll.x || scroll.y != mScroll.y)
        return all;
    const int size = mText->GetTextSize();
    const SVGenericRange<int> selection = mText->GetRange(sv::textinterface::range::SELECTION);
    QRect band = mBand | ParagraphBand(*mText, selection.start, selection.end, mView.width());
    // The paragraph that followed the edit, where the change moved it.
    const int next = mNext + (size - mSize);
    const int nextTop = next >= 0 && next < size ? mText->GetTextRect(SVRangeSpec(next), true, true).y : -1;
    if (nextTop != mNextTop)
        band.setBottom(all.bottom());
    // The 2 pixels match the margin that CaretRect puts around the caret.
    return band.adjusted(0, -2, 0, 2) & all;
}

SCGalleyTextView::SCGalleyTextView(QWidget* parent) : QWidget(parent), mHost(std::make_unique<SCGalleyTextViewHost>(this))
{
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt then does not erase the background before a paint, so paintEvent has to cover its whole
    // region itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
    mDragSelectTimer.setInterval(kDragSelectInterval);
    mAutoScrollTimer.setInterval(kDragSelectInterval);
    mDidScrollTimer.setInterval(kDidScrollInterval);
    connect(&mDragSelectTimer, &QTimer::timeout, this, [this] { Guarded("Drag select", false, [this] { DragScrollWithTimer(); }); });
    connect(&mAutoScrollTimer, &QTimer::timeout, this, [this] { Guarded("Autoscroll", false, [this] { AutoScrollWithTimer(); }); });
    connect(&mDidScrollTimer, &QTimer::timeout, this, [this] {
        // The timer repeats by default; stopping it here makes each start report one end of
        // scrolling.
        mDidScrollTimer.stop();
        Guarded("Did scroll", false, [this] { SetDidScroll(false); });
    });
    CreateDisplayPane();
    AddAction("cut:", [this](SVCommandUIObject&) { return RunPaneCommand(12); });
    AddAction("copy:", [this](SVCommandUIObject&) { return RunPaneCommand(13); });
    AddAction("paste:", [this](SVCommandUIObject&) { return RunPaneCommand(14); });
    AddAction("delete:", [this](SVCommandUIObject&) { return RunPaneCommand(15); });
    AddAction("selectAll:", [this](SVCommandUIObject&) { return RunPaneCommand(16); });
    AddCommandActions();
}

// The timers stop first, so none is left running for a view being taken down. CloseGalleyText has
// to come before EndGalleyText, which destroys the pane that both need to reach the text.
SCGalleyTextView::~SCGalleyTextView()
{
    mDragSelectTimer.stop();
    mAutoScrollTimer.stop();
    mDidScrollTimer.stop();
    Guarded("Closing the text view", false, [this] {
        CloseGalleyText();
        EndGalleyText();
    });
}

SVGalleyTextViewHost* SCGalleyTextView::GetHost() const
{
    return mHost.get();
}

// Runs an action on the text as if this view were the one it draws for. The swap ends with the
// lambda, so the text is already given back when NeedsDisplay asks for the paint.
void SCGalleyTextView::RunTextAction(const char* what, const std::function<void()>& action)
{
    ForgetValidationHandler();
    Guarded(what, true, [this, &action] {
        const PaneSwap swap(*this);
        action();
    });
    NeedsDisplay();
}

std::unique_ptr<SCGalleyTextPP> SCGalleyTextView::CreateDisplayPaneImp()
{
    return std::make_unique<SCGalleyTextPP>(mHost.get());
}

void SCGalleyTextView::CreateDisplayPane()
{
    mPane = CreateDisplayPaneImp();
}

SVGalleyText* SCGalleyTextView::GetGalleyText() const
{
    return mPane ? mPane->GetGalleyText() : nullptr;
}

// Unlike GetGalleyText, the result keeps the text alive. The text must be owned by a shared_ptr,
// or shared_from_this throws.
std::shared_ptr<SVGalleyText> SCGalleyTextView::GetSafeGalleyText() const
{
    SVGalleyText* text = GetGalleyText();
    return text ? std::static_pointer_cast<SVGalleyText>(text->shared_from_this()) : nullptr;
}

void SCGalleyTextView::SetGalleyText(const std::shared_ptr<SVGalleyText>& text)
{
    ForgetValidationHandler();
    if (!mPane)
        return;
    if (!text) {
        // Only this pane's own registration is taken back; if another view's pane is the manager,
        // that view goes on drawing.
        if (SVGalleyText* current = GetGalleyText())
            if (current->GetDrawPrepMgr() == static_cast<SVDrawPrepMgr*>(mPane.get()))
                current->SetDrawPrepMgr(nullptr);
        mPane->Connect(std::weak_ptr<SVGalleyText>());
        mObserver.reset();
        mAppearanceObserver.reset();
        setAcceptDrops(false);
        return;
    }
    // Connecting comes first because GetGalleyText goes through the pane, and the steps below
    // would otherwise find no text. The image comes before LockDisplay, which needs its port.
    mPane->Connect(text);
    setAcceptDrops(true);
    // The pane starts from the text's own selection.
    mPane->RememberSelection();
    mPane->StartObserving();
    mObserver = std::make_unique<SCGalleyUtils::SCGalleyViewObserver>(this, *text, mPane.get());
    mAppearanceObserver = std::make_unique<AppearanceObserver>(*this, *text);
    RebuildBackingImage();
    mPane->AttachToText();
    // Needed although RebuildBackingImage locks too: that happens only when the image was really
    // rebuilt, and an image of the right size may exist from before.
    LockDisplay();
    UpdateVisibleRect();
    InvalidateAll();
}

void SCGalleyTextView::CloseGalleyText()
{
    if (SVGalleyText* text = GetGalleyText())
        if (text->GetDrawPrepMgr() == static_cast<SVDrawPrepMgr*>(mPane.get()))
            text->SetDrawPrepMgr(nullptr);
}

void SCGalleyTextView::EndGalleyText()
{
    mObserver.reset();
    mAppearanceObserver.reset();
    if (SVGalleyText* text = GetGalleyText()) {
        // The text must not keep drawing into the image that goes with the view.
        if (text->GetPaintSurface().GetView() == static_cast<QWidget*>(this))
            text->SetPaintSurface(SVPaintSurface(), true);
        // The engine is detached only if it draws into this view's port; one that another view has
        // attached stays.
        if (mBacking.GetPort())
            if (SVGraphicsSwapper::UsesGraphics(text->GetGalleyRef(), PortGraphics(mBacking.GetPort())))
                SVGraphicsSwapper::DetachPort(text->GetGalleyRef());
    }
    // Last, since the text is reached through the pane.
    mPane.reset();
}

void SCGalleyTextView::KeepSelection(const SVGenericRange<int>& range)
{
    if (SVGalleyText* text = GetGalleyText())
        text->SetSelection(SVRangeSpec(range.start, range.end), false);
}

// ---- accessibility ----

SCGalleyTextView* SCGalleyTextView::ShowingPane(const SVDisplayPane& pane)
{
    // Null for a pane of another kind, or for a text pane whose host is not this class of host.
    const auto* textPane = dynamic_cast<const SCGalleyTextPP*>(&pane);
    const auto* host = textPane ? dynamic_cast<const SCGalleyTextViewHost*>(textPane->GetView()) : nullptr;
    return host ? host->GetTextView() : nullptr;
}

namespace {

// The two offsets in order, inside the text.
SVGenericRange<int> OrderedInside(const SVGalleyText& text, int start, int end)
{
    // Accepts the ends in either order: 12 and 5 in a text of size 8 become 8 and 5 after the
    // clamp, and the range is 5 to 8.
    const int size = text.GetTextSize();
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    return {std::min(start, end), std::max(start, end), false};
}

} // namespace

void SCGalleyTextView::SelectForAccessibility(int start, int end)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    const SVGenericRange<int> range = OrderedInside(*text, start, end);
    RunTextAction("accessibility selection", [this, text, range] {
        text->SetSelection(SVRangeSpec(range.start, range.end), true);
        mPane->RememberSelection();
    });
}

QRect SCGalleyTextView::TextRectInView(int start, int end)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return {};
    // The text's co-ordinates depend on its scroll position and page edge, which may be another
    // view's; the swap puts this view's in for the measurement.
    const PaneSwap swap(*this);
    const SVGenericRect<int> rect = text->GetTextRect(SVRangeSpec(start, end), true, true);
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

int SCGalleyTextView::OffsetAtViewPoint(const QPoint& point)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return -1;
    // As in TextRectInView, the point only means something with this view's scroll position and
    // page edge in place.
    const PaneSwap swap(*this);
    return text->GetOffsetAtViewPoint(SVGenericPoint<int>(point.x(), point.y()));
}

void SCGalleyTextView::ScrollIntoViewForAccessibility(int start, int end)
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    const SVGenericRange<int> range = OrderedInside(*text, start, end);
    RunTextAction("accessibility scroll", [this, range] { mPane->ScrollToRange(1, SVRangeSpec(range.start, range.end)); });
}

// ---- locks ----

void SCGalleyTextView::LockDisplay()
{
    SVGalleyText* text = GetGalleyText();
    if (!text || !mBacking.GetPort())
        return;
    const SVGraphics graphics = PortGraphics(mBacking.GetPort());
    // Attaches only when the engine uses another port, so the method can be called before each
    // drawing step.
    if (!SVGraphicsSwapper::UsesGraphics(text->GetGalleyRef(), graphics))
        SVGraphicsSwapper::AttachPort(text->GetGalleyRef(), graphics);
}

std::unique_ptr<SVTextUpdateGuard> SCGalleyTextView::LockDrawing()
{
    return std::make_unique<SVTextUpdateGuard>(GetGalleyText(), 0);
}

void SCGalleyTextView::SyncToDisplay()
{
    SVGalleyText* text = GetGalleyText();
    if (!text || !mPane)
        return;
    // The pane's position wins here: the text may still stand where another view scrolled it.
    const SVGenericPoint<int> mine = mPane->GetScrollPosition();
    const SVGenericPoint<int> now = text->GetScrollPosition();
    if (mine.x == now.x && mine.y == now.y)
        return;
    if (!IsFirstResponder())
        SVNotificationCenter::GetInstance().PostNotification(kSwitchDocumentPane, static_cast<SVDisplayPane*>(mPane.get()));
    ScrollTextTo(*text, mine);
}

void SCGalleyTextView::UpdateVisibleRect()
{
    SVGalleyText* text = GetGalleyText();
    if (!text || !mPane)
        return;
    SVGenericPoint<int> position = mPane->GetScrollPosition();
    const SVGenericRect<int> page = text->GetPageRect();
    if (page.width < 0 || page.height < 0)
        return;
    SVGalleyTextScroller* scroller = text->GetScroller();
    const bool horizontalAllowed = !scroller || text->GetHorizontalAutoScroll();
    if (width() >= page.width && horizontalAllowed && position.x != 0) {
        position.x = 0;
        // The pane must learn the corrected position too: PaneSwap and SyncToDisplay read it from
        // there and would bring the old x back.
        mPane->SetScrollPosition(position);
    }
    const SVGenericPoint<int> now = text->GetScrollPosition();
    if (now.x != position.x || now.y != position.y)
        ScrollTextTo(*text, position);
    mPane->SyncSelection();
    text->SetVisibleRect({0, 0, width(), height()});
    CentrePage();
}

void SCGalleyTextView::CentrePage()
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    const SVGenericRect<int> page = text->GetPageRect();
    if (page.width < 0)
        return;
    const int left = CentredPageLeft(width(), page.width, text->GetEngineScale());
    // This move stays, unlike the one in PaneSwap, which is undone at the end of its scope. An
    // edge that is right already is not set again.
    if (left != page.x)
        text->SetPageRect({left, page.y, page.width, page.height});
}

SVPaintSurface SCGalleyTextView::GetPaintSurface()
{
    // The text keeps the surface and can outlive the view, so the callbacks hold a guarded pointer
    // and do nothing once the view is gone. Size and origin are those of this moment; after a
    // resize or a scroll a new surface is needed, while the port is looked up on each call.
    const QPointer<SCGalleyTextView> self(this);
    const SVGenericPoint<int> origin = mPane ? mPane->GetScrollPosition() : SVGenericPoint<int>{0, 0};
    return SVPaintSurface(std::make_unique<SCCocoaPaintSurface>(
        this, SVGenericRect<int>{0, 0, width(), height()}, origin, 1.0,
        [self]() -> SVGraphicsImp* { return self ? self->mBacking.GetPort() : nullptr; },
        [self](const SVGenericRect<int>& rect) {
            if (!self)
                return;
            const QRect area = QRect(rect.x, rect.y, rect.width, rect.height) & self->rect();
            // During a key the view itself finds what the key changed (KeyRepaint).
            if (self->mKeyRepaintDepth > 0) {
                self->mKeyInvalid |= area;
                return;
            }
            self->mStale |= area;
            self->update(area);
        }));
}

// Each call that returns true needs one UnlockFocus. Calls may nest; the depth makes only the last
// unlock show what was drawn.
bool SCGalleyTextView::LockFocusIfCanDraw()
{
    if (mBacking.IsNull() || !isVisible())
        return false;
    ++mFocusDepth;
    LockDisplay();
    return true;
}

void SCGalleyTextView::UnlockFocus()
{
    // Makes an unlock after a refused lock harmless, which Activated relies on: it calls both
    // without looking at the result.
    if (mFocusDepth == 0)
        return;
    if (--mFocusDepth == 0)
        ShowDrawn();
}

void SCGalleyTextView::ShowDrawn()
{
    // The image already holds these pixels, so they are not added to mStale: the paint copies them
    // and does not ask the engine to draw them again.
    const QRect drawn = mBacking.TakeDrawn();
    if (!drawn.isEmpty())
        update(drawn);
}

void SCGalleyTextView::NeedsDisplay()
{
    ShowDrawn();
    // The queued drawing runs in a paint event: ask for one where the caret is.
    if (mPane && mPane->GetDrawOperationCount() > 0) {
        const QRect caret = CaretRect();
        // Qt ignores an update of an empty rectangle. With the caret out of sight one pixel is
        // asked for instead, or the queued operations would wait for some other paint.
        update(caret.isEmpty() ? QRect(0, 0, 1, 1) : caret);
    }
}

void SCGalleyTextView::InvalidateAll()
{
    // Both steps are needed: mStale makes the next paint draw the text anew, update() makes that
    // paint happen. With update() alone the old image would be copied again.
    mStale = rect();
    update();
}

QRect SCGalleyTextView::CaretRect() const
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return {};
    // Two pixels are added on each side: a caret at 10, 20 of size 1 by 14 gives 8, 18 and 5 by
    // 18. The cut to the view makes the result empty when the caret is scrolled out of sight.
    const SVGenericRect<int> caret = text->GetCaretRect(sv::textinterface::range::SELECTION_START_POSITION);
    return QRect(caret.x - 2, caret.y - 2, caret.width + 4, caret.height + 4) & rect();
}

void SCGalleyTextView::RebuildBackingImage()
{
    // A rebuilt image holds nothing of the text and has to be attached to the engine again, so all
    // of it is stale.
    if (mBacking.Rebuild(size(), devicePixelRatioF())) {
        mStale = rect();
        LockDisplay();
    }
}

// Draws the text anew inside the given part of the image. It relies on the caller's PaneSwap for
// the right scroll position and page edge, and an empty area costs nothing.
void SCGalleyTextView::RenderStale(const QRect& area)
{
    SVGalleyText* text = GetGalleyText();
    QPainter* painter = mBacking.GetPainter();
    if (!text || !painter || area.isEmpty())
        return;
    mBacking.SetOuterClip(area);
    {
        // The area is in view pixels while the painter may carry another transform, so the fill
        // runs without it and the transform is put back for the text.
        const QTransform transform = painter->worldTransform();
        painter->resetTransform();
        painter->fillRect(area, sv::platform::ToQColor(text->GetBackgroundColor()));
        painter->setWorldTransform(transform);
    }
    if (!window()->isActiveWindow() && !text->GetPaintSurface().IsValid())
        SVLogStream::Log("Drawing with an invalid paint surface.");
    SVGraphics graphics = PortGraphics(mBacking.GetPort());
    {
        // The engine draws only inside its drawing bracket; notices wait for its end. It lays
        // out and draws only the lines of the visible area, which is the stale part for the pass.
        const std::unique_ptr<SVGalleyDrawScope> scope = SVGalleyDrawScope::Create(text->GetGalleyRef());
        // For a partial pass the visible rectangle is narrowed, and it must be widened again on
        // both ways out: left narrow after an exception, the text would go on treating that strip
        // as the whole view.
        const bool part = area != rect();
        if (part)
            text->SetVisibleRect({area.x(), area.y(), area.width(), area.height()});
        try {
            text->Draw(graphics);
        } catch (...) {
            if (part)
                text->SetVisibleRect({0, 0, width(), height()});
            throw;
        }
        if (part)
            text->SetVisibleRect({0, 0, width(), height()});
    }
    mBacking.ClearOuterClip();
}

// ---- window and focus ----

bool SCGalleyTextView::IsFirstResponder() const
{
    const QWidget* top = window();
    // Both tests are needed, because a window in the background still remembers its focus widget.
    return top && top->isActiveWindow() && top->focusWidget() == this;
}

bool SCGalleyTextView::DrawsFocusRing() const
{
    return mController && mController->ShowsTwoPanels() && IsFirstResponder();
}

void SCGalleyTextView::EnableInteraction()
{
    mInteractionEnabled = true;
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void SCGalleyTextView::DisableInteraction()
{
    mInteractionEnabled = false;
    // Mouse events then pass to what lies beneath; keyboard input is not affected by this
    // attribute.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void SCGalleyTextView::HideCursorUntilMouseMoves()
{
    if (mCursorHidden)
        return;
    mCursorHidden = true;
    setCursor(Qt::BlankCursor);
}

void SCGalleyTextView::Activated()
{
    if (!mPane || !GetGalleyText())
        return;
    // The focused view is the text's home: its display, surface and scroll position stay.
    LockFocusIfCanDraw();
    LockDisplay();
    SyncToDisplay();
    mPane->Activate();
    // The page stood where the view that had the focus wanted it.
    CentrePage();
    mPane->UpdateSelection();
    UnlockFocus();
    SVNotificationCenter::GetInstance().PostNotification(kSplitViewPanelActivated, static_cast<SVDisplayPane*>(mPane.get()));
    if (mController)
        mController->UpdatePlacards();
    // A view of the same kind that kept the focus ring redraws once this one has drawn.
    if (mRedrawFirstResponder) {
        // The flag stays down until the timer raises it, so gaining the focus again within the
        // delay starts no second redraw. With the view as context, Qt drops the call if the view
        // is destroyed first.
        mRedrawFirstResponder = false;
        QTimer::singleShot(kPanelDrewDelay, this, [this] { mRedrawFirstResponder = true; update(); });
    }
}

void SCGalleyTextView::Deactivated()
{
    SVGalleyText* text = GetGalleyText();
    if (!mPane || !text)
        return;
    {
        // The block closes the update guard before the notices go out, so their observers do not
        // run inside it. The selection is remembered while the text is still active.
        const SVTextUpdateGuard batch(text, 0);
        mPane->RememberSelection();
        text->SetActive(false);
    }
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(kPaneDeactivated, static_cast<SVDisplayPane*>(mPane.get()));
    centre.PostNotification(kSplitViewPanelDeactivated, static_cast<SVDisplayPane*>(mPane.get()));
    InvalidateAll();
}

void SCGalleyTextView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    Guarded("Focus in", false, [this] {
        // Focus that arrives before the window is shown does not activate the pane.
        if (window()->isVisible())
            Activated();
    });
}

void SCGalleyTextView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    Guarded("Focus out", false, [this] {
        // A press whose release went elsewhere leaves no key dropped.
        ClearStuckMouse();
        Deactivated();
    });
}

void SCGalleyTextView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    Guarded("Activation", false, [this] {
        if (isActiveWindow()) {
            if (window()->focusWidget() == this)
                Activated();
        } else if (SVGalleyText* text = GetGalleyText()) {
            // The deactivation is queued and runs later with the drawing, when the text may be
            // gone; the operation therefore holds it weakly. NeedsDisplay below asks for the paint
            // that works off the queue.
            const std::weak_ptr<SVGalleyText> weak = GetSafeGalleyText();
            if (SVDrawPrepMgr* manager = text->GetDrawPrepMgr())
                manager->AddDrawOperation([weak](SVDrawPrepMgr&) {
                    if (const std::shared_ptr<SVGalleyText> alive = weak.lock())
                        alive->SetActive(false);
                });
            NeedsDisplay();
        }
    });
}

// ---- drawing ----

void SCGalleyTextView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Guarded("Resize", false, [this] {
        // Comes before the swap, so that the text is measured and drawn for an image of the new
        // size.
        RebuildBackingImage();
        const PaneSwap swap(*this);
        UpdateVisibleRect();
        if (mPane)
            mPane->AttachGraphics();
        InvalidateAll();
    });
}

// Brings the image up to date, then copies the event's region to the widget. The preedit text, the
// ruler guide and the focus ring are painted over the copy and not into the image, so removing
// them takes a new copy and no new drawing of the text.
void SCGalleyTextView::paintEvent(QPaintEvent* event)
{
    Guarded("Drawing the text view", false, [this, event] {
        SVGalleyText* text = GetGalleyText();
        QPainter painter(this);
        if (!text || !mPane) {
            painter.fillRect(event->rect(), palette().base());
            return;
        }
        // The pixel ratio can change without a resize, for instance when the window moves to
        // another screen.
        if (mBacking.GetSize() != size() || mBacking.GetDevicePixelRatio() != devicePixelRatioF())
            RebuildBackingImage();
        {
            const PaneSwap swap(*this);
            // Holding the depth above 0 keeps a nested lock and unlock during the drawing from
            // reaching 0 and asking for an update in the middle of this paint.
            ++mFocusDepth;
            LockDisplay();
            // Emptied before the drawing starts, so an area that becomes stale while the engine
            // draws is kept for the next paint.
            const QRect stale = std::exchange(mStale, QRect());
            RenderStale(stale);
            // Still inside the swap, as the pane's queued operations work on the text too. The
            // text is given back before anything is copied to the screen.
            SCWidgetDrawPrep::PaintFinished(*mPane);
            --mFocusDepth;
        }
        const QRect drawn = mBacking.TakeDrawn();
        for (const QRect& area : event->region())
            mBacking.BlitTo(painter, area);
        // What the queued drawing drew outside this paint's region shows in the next one.
        const QRegion left = QRegion(drawn).subtracted(event->region());
        if (!left.isEmpty())
            update(left);
        if (!mPreedit.isEmpty()) {
            const QRect caret = CaretRect();
            const QFontMetrics metrics(font());
            // The offsets take off the 2 pixel margin of CaretRect, so the box starts at the caret
            // itself; it is at least one line of the widget's font high.
            const QRect box(caret.x() + 2, caret.y() + 2, metrics.horizontalAdvance(mPreedit) + 2,
                            std::max(caret.height() - 4, metrics.height()));
            painter.fillRect(box, Qt::white);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, mPreedit);
            painter.drawLine(box.bottomLeft(), box.bottomRight());
        }
        const int guide = mPane->GetRulerGuide();
        if (guide != -1) {
            // The page's left edge is turned from page units into pixels: at scale 1500 an edge of
            // 32 is 48 pixels, so a guide at 148 is drawn at x 100. Multiplying first matters in
            // whole numbers, as 32 / 1000 would be 0.
            const int x = guide - text->GetEngineScale() * text->GetPageRect().x / 1000;
            painter.setPen(Qt::gray);
            painter.drawLine(x, 0, x, height());
        }
        if (DrawsFocusRing()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = rect().adjusted(1, 1, -1, -1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    });
}

bool SCGalleyTextView::event(QEvent* event)
{
    switch (event->type()) {
    // Accepting tells Qt to deliver the key to this widget as an ordinary press instead of running
    // a shortcut; ignoring it leaves the shortcut its chance.
    case QEvent::ShortcutOverride: {
        bool handled = false;
        auto* key = static_cast<QKeyEvent*>(event);
        Guarded("Key equivalent", true, [&] { handled = HandleShortcutOverride(key); });
        if (handled) {
            event->accept();
            return true;
        }
        event->ignore();
        return false;
    }
    case QEvent::KeyPress:
        // The flag is cleared as it is read, so exactly one press is dropped and the next one is
        // handled as usual.
        if (std::exchange(mSwallowNextKeyPress, false)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::UngrabMouse:
        // Once the grab is lost, the release that would end a press may never arrive here.
        ClearStuckMouse();
        break;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        bool shown = false;
        Guarded("Tool tip", false, [&] { shown = ShowToolTip(help->pos(), help->globalPos()); });
        // The event counts as dealt with either way; ignoring it only marks that there was no tip
        // to show at this point.
        if (!shown)
            event->ignore();
        return true;
    }
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        // Only the zoom gesture is taken; the other native gestures go on to QWidget.
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            Guarded("Pinch", true, [&] { Magnify(gesture->value()); });
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}
