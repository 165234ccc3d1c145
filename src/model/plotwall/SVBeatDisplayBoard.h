#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayItemFactory.h"

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class SVBeatStatusChangedMessage;
class SVColor;
class SVPeerLinkItem;
class SVScript;

// The Plotwall: the free canvas of beats beside a script's text. Beat cards (beats, structure
// points, cards of scenes and outline paragraphs) are placed anywhere on a fixed area of
// 24000 x 10000, coloured, resized and joined by peer links, the lines drawn between two beats.
// The board builds itself from the script once it is loaded and follows the beats added and
// removed elsewhere; every change passes a board token. Board kind 1 of every script.
class SVBeatDisplayBoard : public SVDisplayBoard {
public:
    static constexpr int kBeatWidth = 240;
    static constexpr int kBeatHeight = 100;
    static constexpr int kCascadeStep = 32;
    static constexpr SVGenericRect<int> kDisplayArea{0, 0, 100 * kBeatWidth, 100 * kBeatHeight};
    static constexpr const char* kEmptyBoardText = "Double-click to create a beat";

    // Beat cards of every kind, structure points and peer links.
    class ItemFactory : public SVDisplayItemFactory {
    public:
        std::shared_ptr<SVItem> MakeItem(SVItemType kind) override;
        // Outline paragraphs 3, scenes 5, peer links 9, every other type 1.
        SVItemType GetItemType(SVListItemType type) const override;
    };

    SVBeatDisplayBoard();
    ~SVBeatDisplayBoard() override;

    // Enters the Plotwall as board kind 1 of every script made from now on.
    static void RegisterBoardKind();

    // ---- building from the script ----
    void Notify(const SVNotification& notification) override;
    void InitFromScript() override;
    std::vector<SVUUID> AddItemsForListItems(const SVBeatStatusChangedMessage& message);
    std::vector<SVUUID> RemoveItemsForListItems(const SVBeatStatusChangedMessage& message);
    void AddListItem(const std::shared_ptr<SVListItem>& item);
    SVUUID AddListItemInRect(const std::shared_ptr<SVListItem>& item, const SVGenericRect<int>* rect);
    std::shared_ptr<SVItem> AddListItemToBoard(const std::shared_ptr<SVListItem>& item,
                                               const SVGenericRect<int>* rect = nullptr) override;
    bool HasItemForListItem(const std::shared_ptr<SVListItem>& item) const;
    // The first free place of the cascade from the corner: (0, 0), (32, 32), ... past every item
    // whose corner sits exactly there; a cascade that reaches the area's edge goes on in the next
    // column along the top. Empty for a null item.
    SVGenericRect<int> GetNewItemRect(const std::shared_ptr<SVListItem>& item) const;
    void ResetItemRect(const std::shared_ptr<SVListItem>& item) override;
    bool IsItemListed(const SVUUID& id) const override;
    ItemMap::const_iterator RemoveItem(const SVUUID& id) override;
    ItemMap::const_iterator RemoveItem(ItemMap::const_iterator entry) override;
    void SyncWithScriptBeats();

    // ---- the board ----
    SVListKind GetListType() const override;
    bool IsEmpty() const override { return GetItemMap().empty(); }
    bool CanSelectItem(const SVItem& item) const override;
    // Selects every item, unless an item's text is being edited: then all of that text (false).
    bool SelectAll();
    void SetZOrder(const std::list<SVUUID>& ids) override;
    // Fits a beat made from dropped text to that text: script text takes the script's page
    // width, and the beat grows to the height of its laid-out content (never shrinks).
    void DidPasteItemContent(SVItem& item, const std::string& type) override;
    void SyncSnapToGridPreference();
    void ResetDisplayArea();
    const SVGenericRect<int>& SetDisplayArea(const SVGenericRect<int>&) override;
    void GrowDisplayArea(int, int) override {}
    std::pair<int, int> ExtendDisplayArea(const SVGenericRect<int>&) override { return {0, 0}; }
    std::pair<int, int> ExtendDisplayAreaForMove(int, int, const SVGenericRect<int>&) override { return {0, 0}; }
    void FitDisplayAreaToRect(const SVGenericRect<int>&) override {}
    const SVGenericPoint<int>& GetContextPoint() const { return mContextPoint; }
    SVGenericPoint<int> GetLastClickPoint() const override { return mContextPoint; }

    // ---- drawing ----
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    void DrawBackground(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    void DrawGrid(SVGraphics& graphics, const SVGenericRect<int>& rect);
    void DrawEmptyState(SVGraphics& graphics, const SVGenericRect<int>& rect);
    // The shade of the beat the moved items would drop on; the beat is found once per pass.
    void DrawItemAdornments(SVGraphics& graphics, const SVUUID& id) override;
    void WillDrawItems() override;
    void DidDrawItems() override { mDrawingItems = false; }

    // ---- mouse and keys ----
    void MouseDoubleClick(const SVMouseEvent& event, const std::shared_ptr<SVListItem>& item) override;
    SVUUID CreateItemAt(const SVGenericPoint<int>& point, SVListItemType type) override;
    SVUUID CreateItemWithIDAt(const SVGenericPoint<int>& point, SVItemType type, const SVUUID& id);
    SVUUID CreateItemInRect(const SVGenericRect<int>& rect, SVItemType type, const SVUUID& id);
    void MouseDrag(const SVGenericPoint<int>& point, const SVGenericRect<int>& visible) override;
    void MouseUp(const SVMouseEvent& event) override;
    void ContextMouseDown(const SVMouseEvent& event) override;
    void ContextMouseUp(const SVMouseEvent& event) override;
    void KeyDown(const SVKeyEvent& event) override;
    void HandleItemArrowMovement(const SVKeyEvent& event);
    void MoveSelectedItemsBy(const IDs& ids, int dx, int dy, SVGenericPoint<int> extra);
    void ScrollToFollowItem(std::uint32_t key, const SVGenericRect<int>& before, const SVGenericRect<int>& after);
    int ScrollLeftBy(const SVGenericRect<int>& visible, int amount) override;
    int ScrollRightBy(const SVGenericRect<int>& visible, int amount) override;
    int ScrollUpBy(const SVGenericRect<int>& visible, int amount) override;
    int ScrollDownBy(const SVGenericRect<int>& visible, int amount) override;
    void DragSelected(const SVGenericPoint<int>&, const SVGenericPoint<int>&) override {}
    bool CanMoveItemBy(const SVUUID& id, const SVGenericPoint<int>& offset) override;
    // Beats dropped on another beat toggle their link to it (a new link only when the
    // preference lets drops make them); any other drop moves them.
    void MoveItems(const std::list<SVUUID>& ids, const SVGenericPoint<int>& from, const SVGenericPoint<int>& to) override;

    // ---- peer links and colours ----
    // The board item of the link between the two beats (any link of the beat for one id twice).
    std::shared_ptr<SVPeerLinkItem> FindPeerLink(const SVUUID& first, const SVUUID& second) const;
    // Removes every link the pair names, in one undo step; whether one went.
    bool RemovePeerLinks(const SVUUID& first, const SVUUID& second);
    std::shared_ptr<SVPeerLinkItem> ConnectBeats(const SVUUID& first, const SVUUID& second);
    // Visits the board's links in item order that are in the group or touch it (with both ends
    // in it when asked); a visitor answering true stops the walk.
    void VisitPeerLinksOfItems(const std::list<SVUUID>& ids,
                               const std::function<bool(SVPeerLinkItem&)>& visit, bool bothEnds) const;
    SVColor GetConnectionColorForPeerLinksInGroup(const std::list<SVUUID>& ids) const;
    void SetConnectionColor(const SVColor& colour, const IDs& ids);
    void GetSelectionConnectionColor(SVColor& colour);
    void SetSelectionColor(const SVColor& colour) override;
    void SetItemColor(const SVUUID& id, const SVColor& colour, bool recordUndo);
    void DidUpdateItem(const SVListItem& item, const SVGenericRect<int>* rect, bool flag) override;
    void CopyImp(SVListItemsStream& stream) override;

private:
    // The beat under the pointer while items are moved, nil for none.
    SVUUID FindDropTarget();
    SVScript* GetPlotwallScript() const;
    // The links of the pair in item order, as FindPeerLink matches them.
    std::vector<SVUUID> PeerLinksJoining(const SVUUID& first, const SVUUID& second) const;
    bool IsBeatLike(const std::shared_ptr<SVListItem>& item) const;

    SVGenericPoint<int> mContextPoint;
    bool mDrawingItems = false;
    SVUUID mDropTarget = SVUUID::Nil();
};
