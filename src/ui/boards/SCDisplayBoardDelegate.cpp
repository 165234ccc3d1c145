/*
 * Carries what the board model reports over to the SCBoardView that shows it: redraws, editors,
 * scrolling, focus and undo. The view is held weakly, and without it the methods that need it do
 * nothing or report inactive. Calls about one item's editor first open a foregroundEditorScope, so
 * that the editor they reach suits the item's lock state. A rebuild runs from WillInitFromScript
 * to DidInitFromScript and ends in DeferredRestore on a later turn of the event loop, with
 * mSavedScrollPosition carrying the place across. The two buffered notifications registered on the
 * way lead to a full resync in Notify.
 */
#include "ui/boards/SCDisplayBoardDelegate.h"

#include "core/files/SVFileSpec.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/undo/SVUndoObject.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/plotwall/SVPeerLinkItem.h"
#include "model/windows/SVSplitView.h"
#include "ui/boards/SCBoardPdfWriter.h"
#include "ui/boards/SCBoardView.h"
#include "ui/boards/SCBoardViewEditors.h"
#include "ui/boards/items/SCItemBox.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

constexpr const char* kBufferedZoom = "Buffered Board Zoom was Changed";
constexpr const char* kBufferedScript = "Buffered Script Changed Message";
// The undo steps' code for a board preparer handed to them.
constexpr int kUndoPrepareBoardStep = 1074;

// With no application object there is no thread to hand work to, so the caller counts as being on
// the main thread.
bool OnMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void LogFailure(const char* where, const std::exception& error)
{
    SVErrorHandler().LogError(where, error.what());
}

} // namespace

SCDisplayBoardDelegate::SCDisplayBoardDelegate(SCBoardView* view) : mView(view) {}

SCDisplayBoardDelegate::~SCDisplayBoardDelegate()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

// The thread check has to come first, since a blocking queued call made from the receiver's own
// thread would deadlock. A worker must not call this while holding something the main thread is
// waiting for.
bool SCDisplayBoardDelegate::IsActive() const
{
    if (OnMainThread()) {
        const SCBoardView* view = mView.data();
        return view && view->isActive();
    }
    // Asked from a worker: the view answers on the main thread, and the worker waits for it.
    const QPointer<SCBoardView> view = mView;
    QObject* context = QCoreApplication::instance();
    bool answer = false;
    if (context)
        QMetaObject::invokeMethod(
            context, [view, &answer] { answer = view && view->isActive(); }, Qt::BlockingQueuedConnection);
    return answer;
}

// A failed write is only logged; the caller gets no result to test.
void SCDisplayBoardDelegate::ExportToPDF(SVDisplayBoard& board, const SVFileSpec& file)
{
    const std::string path = file.GetPath();
    if (!SCBoardPdfWriter::Write(board, path))
        SVErrorHandler().LogError("Export to PDF", "The board could not be written to \"" + path + "\".");
}

// A nil id means no single item, so the whole view is redrawn.
void SCDisplayBoardDelegate::DidSelectItem(SVDisplayBoard&, const SVUUID& id)
{
    if (SCBoardView* view = mView.data()) {
        if (id.is_nil())
            view->setNeedsDisplay();
        else
            view->setNeedsDisplayForItem(id);
    }
}

void SCDisplayBoardDelegate::DidUnselectItem(SVDisplayBoard& board, const SVUUID& id) { DidSelectItem(board, id); }

// Only a beat board has peer links; for other boards this does nothing. Each link visited loses
// its layout and gets an empty rectangle, then has its editor or image brought up to date.
void SCDisplayBoardDelegate::DoResetOfRects(std::list<SVUUID>& ids)
{
    SCBoardView* view = mView.data();
    const std::shared_ptr<SVDisplayBoard> board = view ? view->board() : nullptr;
    auto* plotwall = dynamic_cast<SVBeatDisplayBoard*>(board.get());
    if (!plotwall)
        return;
    plotwall->VisitPeerLinksOfItems(
        ids,
        [this, plotwall](SVPeerLinkItem& link) {
            link.InvalidateLayout();
            link.SetRect({0, 0, 0, 0});
            SyncItemEditor(*plotwall, link.GetID(), false);
            return false;
        },
        false);
}

void SCDisplayBoardDelegate::RedisplayItemFrame(SVDisplayBoard&, const SVUUID& id)
{
    if (SCBoardView* view = mView.data())
        view->setNeedsDisplayForItem(id);
}

// Runs the base class first. After that an item with an open editor has the editor refreshed, and
// one without has its stored image marked stale.
void SCDisplayBoardDelegate::SyncItemEditor(SVDisplayBoard& board, const SVUUID& id, bool flag)
{
    SVDisplayBoardDelegate::SyncItemEditor(board, id, flag);
    SCBoardView* view = mView.data();
    if (!view)
        return;
    SCBoardViewEditors& editors = view->editors();
    const SCEditorScope scope = editors.foregroundEditorScope(&id);
    SCItemBox* open = editors.editor();
    if (open && open->getID() == id && open->hasItem())
        open->synchToData(false);
    else
        // The item's image is taken again when it next shows.
        editors.invalidateSnapshot(id);
    view->setNeedsDisplayForItem(id);
}

// An open editor for the item is released and then fetched anew, so the item ends up with a newly
// built box. The scope keeps the same mode for both steps.
void SCDisplayBoardDelegate::ReleaseItemEditor(SVDisplayBoard&, const SVUUID& id, bool)
{
    SCBoardView* view = mView.data();
    if (!view)
        return;
    SCBoardViewEditors& editors = view->editors();
    const SCEditorScope scope = editors.foregroundEditorScope(&id);
    if (SCItemBox* open = editors.editor(); open && open->getID() == id) {
        editors.releaseEditor();
        editors.getSubViewFrom(id);
    } else {
        editors.invalidateSnapshot(id);
    }
    view->setNeedsDisplayForItem(id);
}

// The point is in board coordinates and is converted for the box. The box has to be on the view
// before editAtPoint can find a control in it; a false answer there ends the call with the
// selection untouched.
void SCDisplayBoardDelegate::EditItemAtPoint(SVDisplayBoard& board, const SVGenericPoint<int>& point, const SVUUID& id)
{
    SCBoardView* view = mView.data();
    if (!view)
        return;
    SCBoardViewEditors& editors = view->editors();
    const SCEditorScope scope = editors.foregroundEditorScope(&id);
    SCItemBox* box = editors.getSubViewFrom(id);
    if (!box || !box->editAtPoint(view->toViewportPoint(point).toPoint()))
        return;
    // Selecting can change the focused item and let the box go, so it is watched through a
    // QPointer. The focus is set here only when SelectSingleItem returns false and the box is
    // still there.
    const QPointer<SCItemBox> held(box);
    if (!board.SelectSingleItem(board.FindListItem(id)) && held)
        held->focusOnControl();
}

// Serves the inactive view only: the item losing the focus gets its editor for a moment, and the
// release stores a new image of it. An active view is dealt with in DidChangeFocusedItem.
void SCDisplayBoardDelegate::WillChangeFocusedItem(SVDisplayBoard&, const SVUUID& current, const SVUUID& next)
{
    SCBoardView* view = mView.data();
    if (!view || current == next || current.is_nil() || IsActive())
        return;
    SCBoardViewEditors& editors = view->editors();
    const SCEditorScope scope = editors.foregroundEditorScope(&current);
    editors.getSubViewFrom(current);
    editors.releaseEditor();
}

// In an active view the newly focused item gets its editor and the keyboard focus. When the id is
// nil or no editor can be had, the open editors are released and the view takes the focus if it
// may.
void SCDisplayBoardDelegate::DidChangeFocusedItem(SVDisplayBoard&, const SVUUID& next, const SVUUID&)
{
    SCBoardView* view = mView.data();
    if (!view || !IsActive())
        return;
    SCBoardViewEditors& editors = view->editors();
    const SCEditorScope scope = editors.foregroundEditorScope(&next);
    if (SCItemBox* box = next.is_nil() ? nullptr : editors.getSubViewFrom(next)) {
        box->focusOnControl();
        return;
    }
    editors.releaseEditor();
    if (view->allowsFirstResponder())
        view->makeSelfFirstResponder();
}

void SCDisplayBoardDelegate::SetItemSelection(SVDisplayBoard&, const SVUUID& id, const SVGenericRange<int>& range)
{
    SCBoardView* view = mView.data();
    if (!view)
        return;
    SCBoardViewEditors& editors = view->editors();
    const SCEditorScope scope = editors.foregroundEditorScope(&id);
    if (SCItemBox* box = editors.getSubViewFrom(id))
        box->setSelectionOfFocusedControl(range);
}

// Opens the editor on the control that the undo is about to change. It stops when the view is
// inactive, the item is gone, or no control with a widget belongs to the attribute.
void SCDisplayBoardDelegate::WillUndoItemAttribute(SVDisplayBoard& board, const SVUUID& id,
                                                   const std::string& attribute)
{
    SCBoardView* view = mView.data();
    const std::shared_ptr<SVItem> item = board.FindItem(id);
    if (!view || !item || !IsActive())
        return;
    SCBoardViewEditors& editors = view->editors();
    const SCEditorScope scope = editors.foregroundEditorScope(&id);
    SCItemBox* box = editors.getSubViewFrom(id);
    SCItemBoxControl* control = box ? box->controlForAttributeName(attribute) : nullptr;
    if (!control || !control->widget())
        return;
    // A disabled widget cannot take the keyboard focus, so it is enabled first. The active control
    // is recorded before the selection and focus calls that follow.
    control->widget()->setEnabled(true);
    item->SetActiveControlID(control->editControlID());
    const QPointer<SCItemBox> held(box);
    if (!board.SelectSingleItem(board.FindListItem(id)) && held)
        held->focusOnControl();
}

// Works only on an editor that is already open for this item and never makes one.
void SCDisplayBoardDelegate::DidUndoItemAttribute(SVDisplayBoard&, const SVUUID& id, const std::string& attribute)
{
    SCBoardView* view = mView.data();
    if (!view)
        return;
    SCBoardViewEditors& editors = view->editors();
    const SCEditorScope scope = editors.foregroundEditorScope(&id);
    SCItemBox* box = editors.editor();
    SCItemBoxControl* control = box && box->getID() == id ? box->controlForAttributeName(attribute) : nullptr;
    if (!control)
        return;
    control->setSelectionToEnd();
    control->updateDisplay();
}

// Ids without a list item are skipped; the tracking areas are renewed once, after the whole list.
void SCDisplayBoardDelegate::InvalidateTrackingAreas(SVDisplayBoard& board, const std::list<SVUUID>& ids)
{
    for (const SVUUID& id : ids)
        if (board.FindListItem(id))
            SyncItemEditor(board, id, false);
    if (SCBoardView* view = mView.data())
        view->invalidateTrackingAreas();
}

void SCDisplayBoardDelegate::ItemAdded(SVDisplayBoard& board, const SVUUID& id)
{
    SCBoardView* view = mView.data();
    if (!view)
        return;
    view->setNeedsDisplayForItem(id);
    // While the board is still being built the tracking areas are left alone, which saves renewing
    // them for each item added.
    if (board.IsInitialized())
        view->invalidateTrackingAreas();
}

// The caller hands in the rectangle, so the item need not be looked up. The redrawn area reaches
// 10 units further on each side: (100, 50) sized 200 by 80 becomes (90, 40) sized 220 by 100.
void SCDisplayBoardDelegate::ItemRemoved(SVDisplayBoard& board, const SVUUID& id, const SVGenericRect<int>& rect)
{
    SCBoardView* view = mView.data();
    if (!view)
        return;
    // An open popover is closed only when the removed item was among the selected ones.
    const SVDisplayBoard::IDs& selected = board.GetSelectedItemIDs(true);
    if (std::find(selected.begin(), selected.end(), id) != selected.end())
        view->closePopoverIfShown();
    view->editors().removeItems({id});
    view->setNeedsDisplayInBoardRect({rect.x - 10, rect.y - 10, rect.width + 20, rect.height + 20});
}

// A null target addresses whichever view this delegate serves; another view's address makes the
// call do nothing.
void SCDisplayBoardDelegate::ScrollBy(SVDisplayBoard&, const SVGenericPoint<int>& delta, void* target, bool flag)
{
    SCBoardView* view = mView.data();
    if (!view || (target && target != view))
        return;
    view->adjustOrigin(delta.x, delta.y);
    if (flag)
        view->scrollPoint(view->scrollOrigin());
}

void SCDisplayBoardDelegate::DidChangeDisplayArea(SVDisplayBoard& board, const SVGenericRect<int>&)
{
    // Syncing the display area can report another change of that area. The flag makes such a
    // nested call return at once, and the guard clears it on every way out, exceptions included.
    if (mDisplayAreaBusy.exchange(true))
        return;
    struct Clear {
        std::atomic<bool>& flag;
        ~Clear() { flag = false; }
    } clear{mDisplayAreaBusy};
    SCBoardView* view = mView.data();
    if (!view)
        return;
    view->setNeedsDisplay();
    view->syncDisplayArea(false);
    const QScrollBar* across = view->horizontalScrollBar();
    const QScrollBar* down = view->verticalScrollBar();
    // A scroller counts as visible when its policy is not always off and its bar has somewhere to
    // go. A bar running from 0 to 0 is reported as hidden. Index 0 is the horizontal one, 1 the
    // vertical.
    board.SetScrollerVisible(0, view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && across &&
                                    across->maximum() > across->minimum());
    board.SetScrollerVisible(1, view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && down &&
                                    down->maximum() > down->minimum());
}

// Used for its effect: the board area grows to take in the selection where the drag would put it.
// The answer is false in every case.
bool SCDisplayBoardDelegate::CanDragSelected(SVDisplayBoard& board, const SVGenericPoint<int>&,
                                             const SVGenericPoint<int>& to)
{
    SCBoardView* view = mView.data();
    SVGenericRect<int> frame = view ? view->selectionFrame() : SVGenericRect<int>();
    if (view) {
        // The frame moves by the distance from the press: pressed at (100, 100) and now at (130,
        // 90), a frame at (50, 50) goes to (80, 40).
        const SVGenericPoint<int> press = board.GetMouseDownPoint();
        frame.x += to.x - press.x;
        frame.y += to.y - press.y;
    }
    board.ExtendDisplayArea(frame);
    if (view)
        view->syncDisplayArea(true);
    return false;
}

// One unit is added on each side, so (10, 10) sized 5 by 5 is redrawn as (9, 9) sized 7 by 7.
void SCDisplayBoardDelegate::InvalidateRect(SVDisplayBoard&, const SVGenericRect<int>& rect)
{
    if (SCBoardView* view = mView.data())
        view->setNeedsDisplayInBoardRect({rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2});
}

// Notes the board's saved scroll position and opens the notification scope that DidInitFromScript
// closes.
void SCDisplayBoardDelegate::WillInitFromScript(SVDisplayBoard& board, SVBoardScript*)
{
    mSavedScrollPosition = board.GetSavedScrollPosition();
    if (SCBoardView* view = mView.data()) {
        view->syncDisplayArea(true);
        // During a sync started by Notify the view is not scrolled here; the position is still
        // remembered for the later restore.
        if (!mSyncing)
            view->scrollPoint(mSavedScrollPosition);
    }
    // A rebuild that began before and never ended keeps its one scope.
    if (!mInitScope)
        mInitScope = std::make_unique<SVNotificationScope>();
}

// Moves the observers over to the rebuilt board and script, closes the scope and queues the scroll
// restore.
void SCDisplayBoardDelegate::DidInitFromScript(SVDisplayBoard& board, SVBoardScript* script)
{
    // The scope closes however this ends.
    std::unique_ptr<SVNotificationScope> scope = std::move(mInitScope);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // This runs again at each rebuild, so the old registration is removed before the new one is
    // added; otherwise they could pile up. With no script the script message stays unregistered.
    centre.RemoveObserver(this, kBufferedZoom);
    centre.AddObserver(this, kBufferedZoom, &board);
    centre.RemoveObserver(this, kBufferedScript);
    if (script)
        centre.AddObserver(this, kBufferedScript, script->GetScriptSubject());
    // Copied before the scope closes, since a call to ResyncDisplayArea in the meantime would
    // overwrite the member.
    const SVGenericPoint<int> position = mSavedScrollPosition;
    scope.reset();
    centre.PostNotification("Hiding or Showing Outline View");
    if (SCBoardView* view = mView.data()) {
        view->setNeedsDisplayForItem(board.GetFocusedItemID());
        // The restore waits until the rebuild's messages have gone out; it dies with the view,
        // and does nothing once the view has been given another delegate.
        QTimer::singleShot(0, view, [held = weak_from_this(), position] {
            try {
                if (const std::shared_ptr<SCDisplayBoardDelegate> delegate = held.lock())
                    delegate->DeferredRestore(position);
            } catch (const std::exception& error) {
                LogFailure("Board view", error);
            }
        });
    }
}

// Does nothing for a hidden or inactive view. The origin is set before the sync, so the display
// area is worked out for the restored place. A focused item that still exists is then brought into
// view in preference to the plain position.
void SCDisplayBoardDelegate::DeferredRestore(const SVGenericPoint<int>& position)
{
    SCBoardView* view = mView.data();
    if (!view || !view->isVisible() || !view->isActive())
        return;
    view->setScrollOrigin(position);
    view->syncDisplayArea(true);
    const std::shared_ptr<SVDisplayBoard> board = view->board();
    if (!board) {
        view->scrollPoint(position);
        return;
    }
    const SVUUID focused = board->GetFocusedItemID();
    if (!focused.is_nil() && board->FindItem(focused))
        view->showBoardItem({focused}, nullptr);
    else
        view->scrollPoint(position);
}

// Returns an empty function when the view is inactive, so callers must test it before use.
// Otherwise the index of the active panel is noted now, at the time of the edit, for use when the
// step is undone.
SVDisplayBoardDelegate::UndoPreparer SCDisplayBoardDelegate::PrepareUndo(SVDisplayBoard& board)
{
    if (!IsActive())
        return {};
    SVDisplayMgr* manager = SVDisplayMgr::GetExisting();
    SVSplitView* split = manager ? manager->GetFrontSplitView() : nullptr;
    const int activePanel = split ? split->GetActivePanelIndex() : 0;
    // Held weakly, so a stored undo step does not keep a closed board alive.
    const std::weak_ptr<SVDisplayBoard> weak = board.weak_from_this();
    return [weak, activePanel](SVUndoObject& step, SVUndoObject& counterpart) {
        SVDisplayMgr* display = SVDisplayMgr::GetExisting();
        if (SVSplitView* front = display ? display->GetFrontSplitView() : nullptr) {
            // The panel the edit was made in; when it has gone (the writer closed it), the step
            // is undone where the writer is now.
            if (SVView* panel = activePanel == 1 ? front->GetFirstPanel() : front->GetSecondPanel())
                front->SetActivePanel(panel);
        }
        // The counterpart brings the panel back in its turn: it takes the board's preparer
        // through the channel the script's steps hear it on.
        if (const std::shared_ptr<SVDisplayBoard> held = weak.lock())
            if (SVDisplayBoardDelegate::UndoPreparer own = held->PrepareUndo())
                counterpart.Notify(kUndoPrepareBoardStep, &own);
        static_cast<void>(step);
    };
}

// Recounts the pages for the new visible width, then centres the view on the selected items.
// Without a usable selection it goes back to the saved scroll position. The change is announced
// last, once the scrolling is settled.
void SCDisplayBoardDelegate::DidChangeZoomLevel(SVDisplayBoard& board, double)
{
    SCBoardView* view = mView.data();
    if (!view)
        return;
    board.CalculatePages(view->visibleBoardRect().width);
    board.SaveScrollPosition();
    view->syncDisplayArea(true);
    SVGenericRect<int> box;
    for (const SVUUID& id : board.GetSelectedItemIDs(true)) {
        const std::shared_ptr<SVItem> item = board.FindItem(id);
        if (!item || item->GetItemType() == SVItemType::Scene)
            continue;
        const SVGenericRect<int>& rect = item->GetRect();
        // The first rectangle is taken as it is. Joining it with the empty starting box would pull
        // the corner to the board's origin.
        if (box.width > 0 && box.height > 0) {
            const int left = std::min(box.x, rect.x);
            const int top = std::min(box.y, rect.y);
            // Rectangles at (1000, 600) and (1400, 800), each 200 by 100, join into (1000, 600)
            // sized 600 by 300.
            box = {left, top, std::max(box.Right(), rect.Right()) - left, std::max(box.Bottom(), rect.Bottom()) - top};
        } else {
            box = rect;
        }
    }
    if (box.width <= 0 || box.height <= 0) {
        view->scrollPoint(board.GetSavedScrollPosition());
    } else {
        const SVGenericRect<int> visible = view->visibleBoardRect();
        // Half the visible size is taken off the centre of the box. For that joined box and a
        // visible area of 800 by 600, the centre (1300, 750) gives the origin (900, 450).
        const SVGenericPoint<int> origin{box.x + box.width / 2 - visible.width / 2,
                                         box.y + box.height / 2 - visible.height / 2};
        SetActiveScrollPosition(board, origin);
        // The new origin has only been set so far; this syncs the display area and scrolls to it,
        // after which the position is saved again.
        ResyncDisplayArea();
        board.SaveScrollPosition();
    }
    SVNotificationCenter::GetInstance().PostNotification("Board Zoom Changed", &board);
}

void SCDisplayBoardDelegate::DidChangeZOrder(SVDisplayBoard&)
{
    if (SCBoardView* view = mView.data())
        view->setNeedsDisplay();
}

void SCDisplayBoardDelegate::WillScroll(SVDisplayBoard&)
{
    if (SCBoardView* view = mView.data())
        view->closePopoverIfShown();
}

// Every stored image shows the old theme, so all are marked stale before the redraw.
void SCDisplayBoardDelegate::DidChangeTheme(SVDisplayBoard&)
{
    if (SCBoardView* view = mView.data()) {
        view->refreshItemBoxCache(true);
        view->setNeedsDisplay();
    }
}

// The flag tells whether the view is active. An inactive view still reports its real position;
// only a missing view gives the default one.
std::pair<bool, SVGenericPoint<int>> SCDisplayBoardDelegate::GetActiveScrollPosition(SVDisplayBoard&)
{
    const SCBoardView* view = mView.data();
    if (!view)
        return {false, {}};
    return {IsActive(), view->scrollOrigin()};
}

void SCDisplayBoardDelegate::SetActiveScrollPosition(SVDisplayBoard&, const SVGenericPoint<int>& position)
{
    if (SCBoardView* view = mView.data())
        view->setScrollOrigin(position);
}

// The origin is read before the sync, which may move it, and scrolled back to afterwards. This
// overwrites the position kept for a rebuild.
void SCDisplayBoardDelegate::ResyncDisplayArea()
{
    SCBoardView* view = mView.data();
    if (!view)
        return;
    mSavedScrollPosition = view->scrollOrigin();
    view->syncDisplayArea(true);
    view->scrollPoint(mSavedScrollPosition);
}

std::pair<bool, SVGenericRect<int>> SCDisplayBoardDelegate::GetActiveVisibleArea(SVDisplayBoard&)
{
    const SCBoardView* view = mView.data();
    if (!view)
        return {false, {}};
    const SVGenericPoint<int> origin = view->scrollOrigin();
    const SVGenericRect<int> visible = view->visibleBoardRect();
    // The size runs from the scroll origin to the far edge of the visible area. With the origin at
    // x 100 and a visible area from 120 that is 800 wide, the edge is 920 and the width 820.
    return {IsActive(),
            {origin.x, origin.y, visible.x + visible.width - origin.x, visible.y + visible.height - origin.y}};
}

// Either buffered message leads to the same full resync, so the notification itself is not looked
// at.
void SCDisplayBoardDelegate::Notify(const SVNotification&)
{
    SCBoardView* view = mView.data();
    if (!view)
        return;
    try {
        // Held in a local so that the board stays alive until the sync is over.
        const std::shared_ptr<SVDisplayBoard> board = view->board();
        // Tells WillInitFromScript, should the sync rebuild the board, to leave the scrolling
        // alone. The guard resets it even when syncData throws; otherwise later rebuilds would
        // skip their scroll as well.
        mSyncing = true;
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{mSyncing};
        view->syncData(true);
    } catch (const std::exception& error) {
        LogFailure("Board view", error);
    }
}
