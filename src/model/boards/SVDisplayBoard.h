#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/undo/SVUndoable.h"
#include "core/services/events/SVKey.h"
#include "model/boards/SVBoardTransfer.h"
#include "model/boards/SVDisplayBoardDelegate.h"
#include "model/boards/base/SVItemType.h"
#include "model/boards/base/SVItemTypeRanks.h"
#include "model/boards/SVListItemType.h"
#include "model/boards/SVListKind.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class SVAutoSpellCheckerProvider;
class SVBaseToken;
class SVBoardScript;
class SVColor;
class SVCommandUIObjectImp;
class SVContextMenuItem;
class SVDisplayBoardCmdDelegate;
class SVDisplayData;
class SVDisplayItemFactory;
class SVFileSpec;
class SVGraphics;
class SVItem;
class SVSubscriberList;
class SVKeyEvent;
class SVListItem;
class SVListItemsStream;
class SVMessage;
class SVMouseEvent;
class SVUndoRecordingScope;

// The model of a board: a canvas of items beside the script (beats, scenes, connectors). The
// board keeps no item data: each item shows a list item of the board's list in the script's list
// manager, and the board keeps the ids in stacking order (front first, by type rank), the
// selection and focus, the display area, grid, scroll position and zoom. Every edit passes a
// token named after its remote command (granted by the command delegate), runs inside the undo
// step being recorded and is told to the views through the board's delegates and to the program
// through named notifications. Boards are owned by shared pointers. Main thread only.
class SVDisplayBoard : public SVObserver,
                       public SVSubject,
                       public SVUndoable,
                       public std::enable_shared_from_this<SVDisplayBoard> {
public:
    enum SVDragMode : std::int32_t { kDragNone = 0, kDragLasso = 1, kDragMoving = 2, kDragResizing = 3, kDragPanning = 4 };
    // One item of the board: its id and, for the hit tests, the board item as last found.
    struct Entry {
        SVUUID id;
        mutable std::weak_ptr<SVItem> item;
        // The same item, read only while the weak reference has not expired.
        mutable const SVItem* shown = nullptr;
    };
    using ItemMap = std::multimap<SVItemType, Entry, SVItemTypeRanks::Less>;
    using IDs = std::deque<SVUUID>;
    using DelegateCall = std::function<void(SVDisplayBoardDelegate&)>;

    // The zoom levels the board steps through, in percent; the first and the last bound the zoom.
    static const std::vector<double>& GetZoomLevels();
    static constexpr int kDefaultGridSize = 40;

    explicit SVDisplayBoard(const SVItemTypeRanks& ranks = SVItemTypeRanks());
    SVDisplayBoard(const SVDisplayBoard&) = delete;
    SVDisplayBoard& operator=(const SVDisplayBoard&) = delete;
    ~SVDisplayBoard() override;

    // ---- notifications ----
    // "Script Destroyed" from its script, "Board Item Selection Changed" from another board of
    // its script or from its command delegate, "Did update ListItem" for its items while nothing
    // is dragged, "Theme changed"; and "Script is loaded" from its script while it waits for it.
    void Notify(const SVNotification& notification) override;

    // ---- the script ----
    // Attaches the board (nothing for null): a board without an id gets a new list of its list
    // type; the board takes its list, and builds itself when the script is loaded, else waits for
    // "Script is loaded".
    virtual void SetScript(SVBoardScript* script);
    // Attaches the board under the id (a new one for null) with a list made under it.
    virtual void SetScriptAndID(SVBoardScript* script, const SVUUID* id);
    // Builds the board's items from the script; nothing here.
    virtual void InitFromScript();
    SVBoardScript* GetScript() const { return mScript; }
    // The board's id: the id of its list, and the key of its items in the list items.
    const SVUUID& GetID() const { return mID; }
    void SetID(const SVUUID& id) { mID = id; }
    const SVUUID& GetSubscriberID() const { return mID; }
    void SetSubscriberID(const SVUUID& id) { mID = id; }
    const SVUUID& GetIdentityUUID() const { return mID; }
    // The kind of the board's list; Unknown without a script or for a list the script does not know.
    virtual SVListKind GetListType() const;
    const std::shared_ptr<SVSubscriberList>& GetList() const { return mList; }
    bool IsInitialized() const { return mInitialized; }
    // Only true can be set.
    void SetInitialized(bool initialized) { mInitialized = mInitialized || initialized; }

    // ---- what every concrete board answers ----
    virtual void MouseDoubleClick(const SVMouseEvent& event, const std::shared_ptr<SVListItem>& item) = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool IsItemListed(const SVUUID& id) const = 0;

    // ---- state ----
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    const std::shared_ptr<SVAutoSpellCheckerProvider>& GetSpellCheckerProvider() const { return mSpellCheckerProvider; }
    void SetSpellCheckerProvider(std::shared_ptr<SVAutoSpellCheckerProvider> provider);
    // Remembers the view's scroll position when the view has a visible area.
    void SaveScrollPosition();
    // An initialized board remembers the scroll position; gaining the focus tells the command
    // delegate.
    void SetFocused(bool focused);
    // The area the delegates report (the last one that answers); zero without one.
    SVGenericRect<int> GetActiveVisibleArea();
    bool HasActiveVisibleArea();
    SVDragMode GetDragMode() const { return mDragMode; }
    // A board that keeps state for a drag makes or ends it here.
    virtual void SetDragMode(SVDragMode mode) { mDragMode = mode; }
    int GetBoundary() const { return mBoundary; }
    void SetBoundary(int boundary) { mBoundary = boundary; }
    const SVGenericRect<int>& GetViewRect() const { return mViewRect; }
    void SetViewRect(const SVGenericRect<int>& rect) { mViewRect = rect; }
    const SVGenericPoint<int>& GetMouseDownPoint() const { return mPressPoint; }
    bool IsMouseDown() const { return mPressed; }
    const SVGenericPoint<int>& GetLastMousePoint() const { return mLastPoint; }
    const SVGenericPoint<int>& GetPreviousMousePoint() const { return mPreviousPoint; }
    // The last point becomes the previous one.
    void SetLastMousePoint(const SVGenericPoint<int>& point);
    SVKey GetCurrentKey() const { return mCurrentKey; }
    int GetResizeEdges() const { return mResizeEdges; }
    void SetResizeEdges(int edges) { mResizeEdges = edges; }
    // Axis 0 horizontal, 1 vertical, 3 both (true when both are shown); other axes are ignored.
    void SetScrollerVisible(int axis, bool visible);
    bool IsScrollerVisible(int axis) const;

    // ---- mouse and keys (SVDisplayBoardMouse.cpp) ----
    // The primary button without Control: the press hit-tests and selects, the drag runs the mode
    // chosen at its first step (pan with the space bar held, lasso from empty board, move from an
    // item's body, resize from its edge), the release ends it.
    virtual void MouseDown(const SVMouseEvent& event);
    virtual void MouseUp(const SVMouseEvent& event);
    virtual void MouseDragged(const SVMouseEvent& event, const SVGenericRect<int>& visible);
    virtual void MouseDrag(const SVGenericPoint<int>& point, const SVGenericRect<int>& visible);
    // Selection on a press (release false) or a release; nothing while a drag mode runs.
    virtual void TrackMouse(const SVMouseEvent& event, bool release);
    virtual void ContextMouseDown(const SVMouseEvent& event);
    virtual void ContextMouseUp(const SVMouseEvent& event);
    virtual void ContextSelect(const SVMouseEvent& event, bool skip);
    virtual void KeyDown(const SVKeyEvent& event);
    // Releasing a key ends panning.
    virtual void KeyUp();
    virtual void DragOverFromBoard(const SVGenericPoint<int>&, const std::list<SVUUID>&) {}
    bool IsOverUnselectedItem(const SVGenericPoint<int>& point);
    bool IsItemAtPoint(const SVGenericPoint<int>& point);

    // ---- drag steps and scrolling (SVDisplayBoardDrag.cpp) ----
    virtual void DragSelected(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to);
    // Moves the given edges of the most recently selected item to the point (within the view's
    // visible rectangle, snapped to half the grid); an item lower or narrower than the minimum is
    // left as it is.
    virtual void TrackResize(const SVGenericPoint<int>& point);
    // Scrolls by 99 % of the pointer's movement.
    virtual void PanBy(const SVGenericPoint<int>& point);
    // The grid size; 1.5 times it for one selected item that shows no labels.
    int GetMinItemHeight();
    // One step of scrolling near the edges of the visible rectangle; the pressed flag.
    virtual bool AutoScroll(const SVGenericPoint<int>& point, const SVGenericRect<int>& visible, void* view);
    virtual void AutoScrollLasso(const SVGenericPoint<int>& point, const SVGenericRect<int>& visible, void* view);
    virtual void AutoScrollDrag(const SVGenericPoint<int>& point, const SVGenericRect<int>& visible, void* view);
    virtual void AutoScrollResize(const SVGenericPoint<int>& point, const SVGenericRect<int>& visible, void* view);
    virtual bool IsAutoScrollEnabled() const { return false; }
    virtual int ScrollLeftBy(const SVGenericRect<int>&, int) { return 0; }
    virtual int ScrollRightBy(const SVGenericRect<int>&, int) { return 0; }
    virtual int ScrollUpBy(const SVGenericRect<int>&, int) { return 0; }
    virtual int ScrollDownBy(const SVGenericRect<int>&, int) { return 0; }
    virtual void WillScroll() {}
    // Asks the views to scroll by the delta, its vertical part only while that scroller is shown.
    virtual void HandleScrolling(const SVGenericPoint<int>& delta, void* view);
    virtual bool CanMoveItemBy(const SVUUID& id, const SVGenericPoint<int>& offset);
    // Moves the items by the pointer's movement (the item under the press point snapped to the
    // grid, the others by as much), as one undo step.
    virtual void MoveItems(const std::list<SVUUID>& ids, const SVGenericPoint<int>& from, const SVGenericPoint<int>& to);
    void MoveItemsBy(const std::list<SVUUID>& ids, int dx, int dy, SVGenericPoint<int> reference);
    virtual SVGenericPoint<int> ConstrainPoint(const SVGenericPoint<int>& point) const;
    // The union of the items' rectangles; zero for none.
    SVGenericRect<int> GetContentBounds() const;
    virtual void DoResetOfRects(const std::list<SVUUID>& ids);
    // Every delegate writes the board to the file.
    virtual void ExportToPDF(const SVFileSpec& file);
    // Lays the board out for the view's width: the base applies its display area again.
    virtual void CalculatePages(int viewWidth);
    // Grows the display area, in one step, until the rectangle lies inside it with a margin of
    // 10 points on the sides it stuck out of.
    virtual void FitDisplayAreaToRect(const SVGenericRect<int>& rect);
    // The board's own drawing under, over and beside its items: none in the base.
    virtual void Draw(SVGraphics&, const SVGenericRect<int>&) {}
    virtual void DrawBackground(SVGraphics&, const SVGenericRect<int>&) {}
    virtual void DrawItemAdornments(SVGraphics&, const SVUUID&) {}
    // A drawing pass brackets its walk over the items with these, so that what every item's
    // adornments ask of the board is found once per pass; nothing here.
    virtual void WillDrawItems() {}
    virtual void DidDrawItems() {}
    // Puts the board item of the list item where the board's own layout wants it: the base has
    // no layout of its own.
    virtual void ResetItemRect(const std::shared_ptr<SVListItem>&) {}
    // What the board view does with its items: drag images made of their parts, items dragged,
    // in-place editors shown.
    virtual bool UsesDragImageComponents() const { return true; }
    virtual bool AllowsItemDrag() const { return true; }
    virtual bool ShowsItemEditors() const { return true; }

    // ---- clipboard and drops (SVDisplayBoardTransfer.cpp), through the transfer installed ----
    virtual void Copy();
    // Copy and remove the selected items, as one undo step.
    virtual void Cut();
    virtual void Paste(const SVGenericPoint<int>& point);
    bool CanPaste();
    virtual bool DropData(const SVBoardTransfer::DropMap& data, const SVGenericPoint<int>& first,
                          const SVGenericPoint<int>& second, bool sameBoard);
    void AddItemsFromText(const SVGenericPoint<int>& point, const SVBoardTransfer::TextConversion& conversion);
    // Adds to the stream the items a board copies beside the selected ones; none here.
    virtual void CopyImp(SVListItemsStream& stream);
    // Told of an item made from dropped text of the type; nothing here.
    virtual void DidPasteItemContent(SVItem& item, const std::string& type);
    // Items of another board dropped on this one at the point; false here (nothing added).
    virtual bool AddItems(const SVGenericPoint<int>& point, const std::list<SVUUID>& ids);

    // ---- delegates ----
    // Kept weakly; one that has gone is dropped by the next broadcast.
    void AddDelegate(const std::shared_ptr<SVDisplayBoardDelegate>& delegate);
    // Calls every live delegate, in order, each active one after the inactive ones and the last
    // active delegate last. An empty call raises std::bad_function_call.
    void ForEachDelegate(const DelegateCall& call);

    // ---- command delegate and tokens ----
    SVDisplayBoardCmdDelegate* GetCommandDelegate() const { return mCommandDelegate; }
    // A null delegate puts the board's own back.
    void SetCommandDelegate(SVDisplayBoardCmdDelegate* delegate);
    // The grant of a plain token by the command delegate (false without one), and its return.
    bool GrantToken(SVBaseToken& token);
    void ReleaseToken(SVBaseToken& token);
    // A token a drag keeps open until the mouse is released.
    void SetPendingDragToken(std::unique_ptr<SVBaseToken> token);
    SVBaseToken* GetPendingDragToken() const { return mPendingDragToken.get(); }
    void DropPendingDragToken();

    // ---- undo ----
    // The command delegate's undo owner; the script's without one; null without a script.
    SVUndoable* GetUndoOwner() const;
    SVUndoMgr* GetUndoMgr() const override;
    // The script's step for the action; null without a script.
    std::unique_ptr<SVUndoObject> CreateUndoObject(int actionID) override;
    // Opens a recording on the target that stays open across calls (closing the one before) and
    // tells the step the board's id (1067).
    virtual void StartUndoRecording(SVUndoable* target, int action);
    // Closes the open recording (an empty step is dropped).
    virtual void StopUndoRecording();
    bool IsUndoRecording() const { return mUndoRecording != nullptr; }
    void WillUndoItemAttribute(const SVUUID& id, const std::string& attribute);
    void DidUndoItemAttribute(const SVUUID& id, const std::string& attribute);
    // The preparer of the last delegate that gives one.
    SVDisplayBoardDelegate::UndoPreparer PrepareUndo();

    // ---- items ----
    SVDisplayItemFactory* GetItemFactory() const { return mItemFactory.get(); }
    void SetItemFactory(std::unique_ptr<SVDisplayItemFactory> factory);
    const ItemMap& GetItemMap() const { return mItems; }
    // The list item with the id in the board's list, and the board's item for it; null without a
    // script.
    std::shared_ptr<SVListItem> FindListItem(const SVUUID& id) const;
    std::shared_ptr<SVItem> FindItem(const SVUUID& id) const;
    bool HasItem(const SVUUID& id) const;
    std::list<SVUUID> GetItemIDs() const;
    // Front first for direction 0, back first for 1; std::runtime_error "unhandled direction"
    // for any other.
    void VisitItems(const std::function<void(SVItemType, const SVUUID&)>& visitor, int direction) const;
    // The entries of types 1 and 2.
    int CountItems() const;
    int GetItemCount() const { return static_cast<int>(mItems.size()); }
    // The item type the board's factory shows a list item of the type with.
    SVItemType GetItemTypeOf(SVListItemType type) const;
    // Puts a list item of the board's list on the board: its board item (with the rectangle when
    // one is given); null when the board shows no such item (none here).
    virtual std::shared_ptr<SVItem> AddListItemToBoard(const std::shared_ptr<SVListItem>& item,
                                                       const SVGenericRect<int>* rect = nullptr);
    // A new item of the list-item type at the point, its id; nil when the board makes none (none
    // here).
    virtual SVUUID CreateItemAt(const SVGenericPoint<int>& point, SVListItemType type);
    // Unselects everything, makes an item at the point (snapped when the board snaps) and
    // selects and focuses it; its id, nil when none was made.
    SVUUID AddNewItemAt(SVGenericPoint<int> point, SVListItemType type);
    // The item under the point as the delegates see it: the first delegate's answer that is not
    // null (the default delegate walks the stack, HitTestStack); null for none.
    std::shared_ptr<SVListItem> FindItemAtPoint(const SVGenericPoint<int>& point);
    // The front-most visible item holding the point, in stacking order; null for none.
    std::shared_ptr<SVListItem> HitTestStack(const SVGenericPoint<int>& point) const;
    // Every visible item holding the point, front first.
    std::list<std::shared_ptr<SVListItem>> HitTestStackAll(const SVGenericPoint<int>& point) const;
    // Told by an item of the board when its rectangle changed or it was attached, so that the hit
    // test's copy of its rectangle follows.
    void DidMoveItem(const SVDisplayData& item);

    // ---- selection and focus ----
    // The ids of the board's selected items, most recently selected first. Fresh: in step with
    // the script's selection list (which other boards of the script change too).
    const IDs& GetSelectedItemIDs(bool fresh);
    const IDs& GetSelection() const { return mSelectedIDs; }
    int GetSelectedCount() { return static_cast<int>(GetSelectedItemIDs(true).size()); }
    bool IsSingleSelectionEditing();
    // The union of the selected items' rectangles; zero for none.
    SVGenericRect<int> GetSelectionBounds() const;
    virtual void SelectItem(const std::shared_ptr<SVListItem>& item);
    virtual void SelectItem(const SVUUID& id);
    virtual void UnSelectItem(const SVUUID& id);
    void UnSelectItem(const std::shared_ptr<SVListItem>& item);
    void ToggleItemSelection(const std::shared_ptr<SVListItem>& item);
    // Unselects every item; one selection message.
    virtual void UnSelectAll();
    // Makes the item the only one selected (and brings it to the front); false when it is not on
    // the board, not editable, or already the only one (then it gets the focus).
    virtual bool SelectSingleItem(const std::shared_ptr<SVListItem>& item);
    void SelectItemForEditing(const std::shared_ptr<SVListItem>& item);
    // Takes every selected item out of the board's list, without token, step or message.
    void DetachSelectedItems();
    virtual bool CanSelectItem(const SVItem& item) const;
    const SVUUID& GetFocusedItemID() const { return mFocusedID; }
    void SetCurrentFocusedItem(const SVUUID& id);
    void ClearFocusedItem() { SetCurrentFocusedItem(SVUUID::Nil()); }
    void SelectItemText();
    void SetItemSelection(const std::shared_ptr<SVListItem>& item, const SVGenericRange<int>& range);
    // After a list item changed (a loaded script only): the old rectangle is redrawn and the
    // item's editor follows.
    virtual void DidUpdateItem(const SVListItem& item, const SVGenericRect<int>* rect, bool flag);
    void BringItemToFront(const SVUUID& id);
    // Brings the selected items to the front, keeping their order among themselves.
    void BeginDragSelected();

    // ---- lasso: it toggles the items it passes over and toggles them back when it leaves them ----
    virtual void BeginLasso(const SVGenericPoint<int>& point);
    virtual void TrackLasso(const SVGenericPoint<int>& point);
    virtual void EndLasso() { mLassoActive = false; }
    virtual void AddItemToLasso(const SVUUID& id);
    virtual void RemoveItemFromLasso(const SVUUID& id);
    bool IsItemInLasso(const SVUUID& id) const { return mLassoItems.contains(id); }
    const SVGenericRect<int>& GetLassoRect() const { return mLassoRect; }
    bool IsLassoActive() const { return mLassoActive; }

    // ---- geometry and order ----
    virtual ItemMap::const_iterator RemoveItem(ItemMap::const_iterator entry);
    virtual ItemMap::const_iterator RemoveItem(const SVUUID& id);
    void RemoveSelectedItems();
    // Gives the item the rectangle (through the pending drag token when one is open for it).
    virtual void SetItemRect(SVItem& item, const SVGenericRect<int>& rect, bool flag);
    // Moves the item by the offset (snapped to the grid when the board snaps) plus the extra.
    virtual void MoveItemRect(SVItem& item, int dx, int dy, SVGenericPoint<int> extra, bool flag);
    // Restacks the item at the back (front) of its layer.
    virtual void PushListItemToBack(const SVUUID& id);
    virtual void PushListItemToFront(const SVUUID& id);
    virtual void SetZOrder(const std::list<SVUUID>& ids);

    // ---- display area, grid, scroll position, zoom ----
    const SVGenericRect<int>& GetDisplayArea() const { return mDisplayArea; }
    virtual const SVGenericRect<int>& SetDisplayArea(const SVGenericRect<int>& area);
    // Grows the area by |dx| and |dy|; a negative amount grows it at the left (top), moving every
    // item by as much and scrolling the view with them.
    virtual void GrowDisplayArea(int dx, int dy);
    virtual std::pair<int, int> ExtendDisplayArea(const SVGenericRect<int>& rect);
    virtual std::pair<int, int> ExtendDisplayAreaForMove(int dx, int dy, const SVGenericRect<int>& rect);
    // Every item moved by the offset, unsnapped.
    void MoveAllItemsBy(int dx, int dy, SVGenericPoint<int> extra);
    // The offset added to every move of a drag; (0, 0) here.
    virtual SVGenericPoint<int> GetDragReferencePoint() const { return {}; }
    // Asks every delegate to scroll its view by the delta.
    void ScrollWindow(int dx, int dy, void* view, bool flag);
    bool IsSnapToGrid() const { return mSnapToGrid; }
    // Through a "ToggleSnapToGrid" token.
    void SetSnapToGrid(bool snap);
    // Flips the flag and stores it as the "Snap To Grid" preference.
    void ToggleSnapToGrid();
    int GetGridSize() const { return mGridSize; }
    // Sizes below 2 are refused (false).
    bool SetGridSize(int size);
    // To the nearest multiple of half the grid size.
    SVGenericPoint<int> SnapToGrid(const SVGenericPoint<int>& point) const;
    SVGenericPoint<int> GetActiveScrollPosition();
    void SetActiveScrollPosition(const SVGenericPoint<int>& position, bool force);
    void SetSavedScrollPosition(const SVGenericPoint<int>& position, bool force);
    const SVGenericPoint<int>& GetSavedScrollPosition() const { return mScrollOrigin; }
    // The origin the script stores with the board: kept when forced or when the board accepts it.
    SVGenericPoint<int> GetScrollOrigin() const { return mScrollOrigin; }
    void SetScrollOrigin(const SVGenericPoint<int>& origin, bool force);
    double GetZoomLevel() const { return mZoomLevel; }
    double GetMagnification() const { return mZoomLevel / 100.0; }
    // Clamped to the zoom levels; the delegates hear the new level before and the old one after.
    virtual void SetZoomLevel(double level);
    double GetMinZoomLevel() const { return GetZoomLevels().front(); }
    double GetMaxZoomLevel() const { return GetZoomLevels().back(); }
    // The next (previous) zoom level; nothing at the end.
    void ZoomIn();
    void ZoomOut();
    virtual double ZoomLevelFromDisplay(double shown) const { return shown; }
    virtual double ZoomLevelToDisplay(double level) const { return level; }
    // Stores the level as it is, telling nobody.
    void StoreZoomLevel(double level) { mZoomLevel = level; }

    // ---- notifications the board posts ----
    void PostAddItemMessage(std::vector<SVUUID> ids);
    // "Update Boards: Remove", then "Update Boards: Invalidate Display" when the board is empty.
    void PostRemoveItemMessage(std::vector<SVUUID> ids);
    void PostDisplayChangeItemMessage(std::vector<SVUUID> ids);
    // With the script as sender (which drops it).
    void PostBeatSubToMessage(std::vector<SVUUID> ids);
    void PostUpdateMessage(const SVMessage& message);

    // ---- commands (SVDisplayBoardCommands.cpp) ----
    using MenuItems = std::vector<std::shared_ptr<SVContextMenuItem>>;
    // Validates the menu item, toolbar item or control of a command: Cut, Copy and Clear while
    // an item is selected, Paste while the clipboard holds a type a board takes, the rest through
    // the command object of the board command table; true when the board knows the id.
    virtual bool UpdateCommand(SVCommandUIObjectImp* ui);
    // Performs a command (Paste at the centre of the visible area, Clear as the forward-delete
    // key); true when the board knows the id, also when the command failed: a failure is logged
    // and every delegate is told (DidFailCommand).
    virtual bool ExecuteCommand(int id);
    // A command at a board point: the answer of the command handler of the board's kind
    // (SVBoardCommandHandler); false without one.
    virtual bool HandleCommand(unsigned int id, const SVGenericPoint<int>& point);
    // A chosen context-menu entry on the target (null for empty board): the kind's handler's
    // answer; without one HandleColorEntry's.
    virtual bool HandleCommand(const SVContextMenuItem& item, const std::shared_ptr<SVListItem>& target);
    // The custom item colour (1442: the picker from the first selected item's colour, its choice
    // and each later report of the colour panel given to the selection) and the palette colours
    // ("color" entries) for every selected item; false for any other entry.
    bool HandleColorEntry(const SVContextMenuItem& item);
    // The entries of the context menu on the target; the kind's handler's, none without one.
    virtual MenuItems GetContextMenuItems(const std::shared_ptr<SVListItem>& target);
    // Shows the context menu at the point and performs the chosen entry, through the kind's
    // handler; nothing without one.
    virtual void ShowContextMenu(const SVGenericPoint<int>& point, const std::shared_ptr<SVListItem>& target);
    virtual void ShowBoardContextMenu(const SVGenericPoint<int>& point);
    // Appends the palette entries (ids from the base) and "Custom...", enabled while the target's
    // item is editable; with one selected item shown by the target, its colour is checked.
    void AppendColorMenuItems(MenuItems& out, const std::shared_ptr<SVListItem>& target, int idBase);
    // Colours the selected items; nothing here.
    virtual void SetSelectionColor(const SVColor& colour);
    // The board point of the click that opened the context menu (the press point while the
    // button is down); (0, 0) otherwise.
    virtual SVGenericPoint<int> GetLastClickPoint() const;

    // ---- arranging the selected items (SVDisplayBoardArrange.cpp), each one undo step ----
    // Snaps every selected item to the grid and unselects them.
    virtual void AlignSelectedItemsToGrid();
    // Two or more selected items stacked top to bottom (left to right), each half a grid below
    // (beside) the one before, the first at the start point unless it is (-1, -1); an item that
    // would leave the display area stops the arrangement with an alert.
    virtual void AlignSelectedItemsAsColumn(const SVGenericPoint<int>& start);
    virtual void AlignSelectedItemsAsRow(const SVGenericPoint<int>& start);
    // Two or more selected items placed half a grid apart down and right from the start point,
    // the last selected first, the first selected frontmost.
    virtual void CascadeSelectedItems(const SVGenericPoint<int>& start);

protected:
    // The board's check of an origin it is handed without force; every origin by default.
    virtual bool AcceptsScrollOrigin(const SVGenericPoint<int>& origin) const;
    // The selection message, with the board as sender.
    void PostSelectionChanged(const IDs& before);
    // The board item of a list item of the board's list (made by the factory when it has none),
    // given the rectangle when there is one, with an entry at the front (back) of its layer; null
    // when the factory makes none.
    std::shared_ptr<SVItem> ShowListItem(const std::shared_ptr<SVListItem>& item, const SVGenericRect<int>* rect,
                                         bool front);
    // Inserts an entry for the id at the front (back) of the layer of its list item's type.
    ItemMap::iterator InsertEntry(const SVUUID& id, bool front);
    // The snapping flag as it is, with no token and no preference write.
    void StoreSnapToGrid(bool snap) { mSnapToGrid = snap; }
    // Empties the item map, or takes one id out of it (the items stay with their list items).
    void ClearItemMap();
    void EraseEntry(const SVUUID& id);

private:
    void AttachList(SVBoardScript* script);
    void ForgetScript();
    void FollowSelection(const SVNotification& notification);
    ItemMap::const_iterator FindEntry(const SVUUID& id) const;
    void PushListItem(const SVUUID& id, bool front);
    // The cache of the selected ids follows the script's selection list and the board's list.
    bool IsSelectionCacheCurrent() const;
    void NoteSelectionChange();
    void TrackSelected(const SVUUID& id, bool selected);
    void SetSelectedAttribute(SVListItem& item, bool selected);
    SVUUID GetSelectionListID() const;
    // Calls the visit with each visible item holding the point, front first, until it answers true.
    template <class Visit>
    void WalkItemsAtPoint(const SVGenericPoint<int>& point, Visit&& visit) const;
    SVItemType TypeOfEntry(const SVUUID& id);

    // Takes the entry out of the map and of the index; the entry after it.
    ItemMap::const_iterator EraseFromMap(ItemMap::const_iterator entry);

    SVItemTypeRanks mRanks;
    ItemMap mItems;
    // The entry of each id, so that finding one does not walk the stacking order; an id entered
    // twice keeps its first entry here and marks the index for a walk when that one goes.
    std::unordered_map<SVUUID, ItemMap::const_iterator, SVUUIDHash> mEntryIndex;
    bool mEntryIndexHasTwins = false;
    // The map's entries front to back in one array with each item's rectangle, which the hit test
    // walks far faster than the map's nodes and the items; made again on the first walk after the
    // map changed, its rectangles kept by the items' reports of their moves. An item is hit only
    // inside its rectangle.
    struct WalkStep {
        const Entry* entry;
        SVGenericRect<int> rect;
    };
    void MakeWalkOrder() const;
    mutable std::vector<WalkStep> mWalkOrder;
    mutable bool mWalkOrderStale = true;
    SVUUID mFocusedID = SVUUID::Nil();
    SVDragMode mDragMode = kDragNone;
    int mBoundary = 0;
    SVGenericRect<int> mViewRect;
    SVUUID mID = SVUUID::Nil();
    SVBoardScript* mScript = nullptr;
    SVGenericPoint<int> mPressPoint;
    bool mPressed = false;
    SVGenericPoint<int> mLastPoint;
    SVGenericPoint<int> mPreviousPoint;
    SVKey mCurrentKey;
    int mResizeEdges = 0;
    bool mHorizontalScroller = false;
    bool mVerticalScroller = false;
    bool mLassoActive = false;
    SVGenericRect<int> mLassoRect;
    SVGenericPoint<int> mLassoAnchor;
    std::set<SVUUID> mLassoItems;
    bool mInitialized = false;
    bool mSnapToGrid = true;
    std::shared_ptr<SVAutoSpellCheckerProvider> mSpellCheckerProvider;
    std::shared_ptr<SVSubscriberList> mList;
    std::vector<std::weak_ptr<SVDisplayBoardDelegate>> mDelegates;
    std::unique_ptr<SVBaseToken> mPendingDragToken;
    std::unique_ptr<SVDisplayBoardCmdDelegate> mOwnCommandDelegate;
    SVDisplayBoardCmdDelegate* mCommandDelegate = nullptr;
    SVGenericRect<int> mDisplayArea;
    bool mEnabled = true;
    int mGridSize = kDefaultGridSize;
    SVGenericPoint<int> mScrollOrigin;
    double mZoomLevel = 100.0;
    std::unique_ptr<SVDisplayItemFactory> mItemFactory;
    IDs mSelectedIDs;
    // The change counts of the selection list and the board's list the cache was last in step with.
    std::uint64_t mSelectionListChanges = UINT64_MAX;
    std::uint64_t mBoardListChanges = UINT64_MAX;
    std::unique_ptr<SVUndoRecordingScope> mUndoRecording;
    std::set<std::uint8_t> mLoggedUnknownTypes;
};
