#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/services/notify/SVObserver.h"
#include "model/boards/SVDisplayBoardDelegate.h"

#include <QPointer>

#include <atomic>
#include <memory>

class SCBoardView;
class SVNotificationScope;

// A board view's side of its board: the board's callbacks become redisplay, scrolling, zoom and
// focus work on the view, and the board's questions (is the view active, where is it scrolled,
// what does it show) are answered from it. Plain C++ holding the view weakly: once the view has
// gone every call does nothing and answers neutrally.
//
// Threads: IsActive may be asked from any thread; off the main thread it asks the view on the
// main thread and waits for the answer, so a worker the main thread waits for must never ask it.
// Everything else runs on the main thread.
class SCDisplayBoardDelegate : public SVDisplayBoardDelegate,
                               public SVObserver,
                               public std::enable_shared_from_this<SCDisplayBoardDelegate> {
public:
    explicit SCDisplayBoardDelegate(SCBoardView* view);
    ~SCDisplayBoardDelegate() override;

    SCBoardView* GetView() const { return mView.data(); }

    bool IsActive() const override;
    // Writes the board's PDF (SCBoardPdfWriter) to the file; a failure is logged.
    void ExportToPDF(SVDisplayBoard& board, const SVFileSpec& file) override;
    void DidSelectItem(SVDisplayBoard& board, const SVUUID& id) override;
    void DidUnselectItem(SVDisplayBoard& board, const SVUUID& id) override;
    void DoResetOfRects(std::list<SVUUID>& ids) override;
    void RedisplayItemFrame(SVDisplayBoard& board, const SVUUID& id) override;
    void SyncItemEditor(SVDisplayBoard& board, const SVUUID& id, bool flag) override;
    void ReleaseItemEditor(SVDisplayBoard& board, const SVUUID& id, bool flag) override;
    void InvalidateTrackingAreas(SVDisplayBoard& board, const std::list<SVUUID>& ids) override;
    void ItemAdded(SVDisplayBoard& board, const SVUUID& id) override;
    void ItemRemoved(SVDisplayBoard& board, const SVUUID& id, const SVGenericRect<int>& rect) override;
    // ---- the view's in-place editors ----
    void EditItemAtPoint(SVDisplayBoard& board, const SVGenericPoint<int>& point, const SVUUID& id) override;
    void WillChangeFocusedItem(SVDisplayBoard& board, const SVUUID& current, const SVUUID& next) override;
    void DidChangeFocusedItem(SVDisplayBoard& board, const SVUUID& next, const SVUUID& previous) override;
    void SetItemSelection(SVDisplayBoard& board, const SVUUID& id, const SVGenericRange<int>& range) override;
    void WillUndoItemAttribute(SVDisplayBoard& board, const SVUUID& id, const std::string& attribute) override;
    void DidUndoItemAttribute(SVDisplayBoard& board, const SVUUID& id, const std::string& attribute) override;
    void ScrollBy(SVDisplayBoard& board, const SVGenericPoint<int>& delta, void* view, bool flag) override;
    void DidChangeDisplayArea(SVDisplayBoard& board, const SVGenericRect<int>& area) override;
    bool CanDragSelected(SVDisplayBoard& board, const SVGenericPoint<int>& from, const SVGenericPoint<int>& to) override;
    void InvalidateRect(SVDisplayBoard& board, const SVGenericRect<int>& rect) override;
    // The two bracket every rebuild of the view from the board: between them every notification
    // is held back, and however the rebuild ends (a throw included) the scope is closed once.
    void WillInitFromScript(SVDisplayBoard& board, SVBoardScript* script) override;
    void DidInitFromScript(SVDisplayBoard& board, SVBoardScript* script) override;
    // Restores the split window's active panel (skipped when that panel is gone) before the
    // board's own preparation; empty while the view is not active.
    UndoPreparer PrepareUndo(SVDisplayBoard& board) override;
    void DidChangeZoomLevel(SVDisplayBoard& board, double oldLevel) override;
    void DidChangeZOrder(SVDisplayBoard& board) override;
    void WillScroll(SVDisplayBoard& board) override;
    void DidChangeTheme(SVDisplayBoard& board) override;
    std::pair<bool, SVGenericPoint<int>> GetActiveScrollPosition(SVDisplayBoard& board) override;
    void SetActiveScrollPosition(SVDisplayBoard& board, const SVGenericPoint<int>& position) override;
    void ResyncDisplayArea() override;
    std::pair<bool, SVGenericRect<int>> GetActiveVisibleArea(SVDisplayBoard& board) override;

    // "Buffered Board Zoom was Changed" and "Buffered Script Changed Message": a full resync.
    void Notify(const SVNotification& notification) override;

    // Whether a rebuild's notification scope is open.
    bool IsInitScopeOpen() const { return mInitScope != nullptr; }

private:
    // The scroll origin and the board state restored once the rebuild's messages have gone out.
    void DeferredRestore(const SVGenericPoint<int>& position);

    QPointer<SCBoardView> mView;
    SVGenericPoint<int> mSavedScrollPosition;
    bool mSyncing = false;
    std::atomic<bool> mDisplayAreaBusy = false;
    // The blocking scope of a rebuild, open from WillInitFromScript to DidInitFromScript.
    std::unique_ptr<SVNotificationScope> mInitScope;
};
