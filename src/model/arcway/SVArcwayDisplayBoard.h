#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/text/colors/SVColor.h"
#include "model/arcway/SVArcwayLaneInfo.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayItemFactory.h"

#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SVArcwayPanel;
class SVBeatStatusChangedMessage;
class SVElement;
class SVScript;

// The Arcway: the script laid out from left to right along its pages, counted in eighths of a
// page, over horizontal lanes. Each outline lane shows the beats of one outline element as bars
// placed by their page goals; the script lane under them shows the scenes (and, while hidden text
// is shown, the outline paragraphs); a thin marker stands at the caret. The board follows
// repagination, locked pages and the target length. Page goals change only through the script's
// "SetListItemPageGoal" token; placing beats while laying out publishes nothing. Board kind 0 of
// every script. Main thread only.
class SVArcwayDisplayBoard : public SVDisplayBoard {
public:
    using LaneInfo = SVArcwayLaneInfo;
    using Lanes = std::vector<LaneInfo>;

    // How beats are placed, and how placing one treats the beats it overlaps. Only the defaults
    // are in force; any other placement value is refused by InitBeatLocation.
    static constexpr std::string_view kGoalMode = "5000556686360752260";
    static constexpr std::string_view kGoalModeWithPages = "16638868983169922097";
    static constexpr std::string_view kPageMode = "14811172232468212951";
    static constexpr std::string_view kInsertByHierarchy = "5904511246372013905";
    static constexpr std::string_view kScriptLaneScenes = "4493333394394043433";
    static constexpr std::string_view kScriptLaneWithPrologue = "10113570182828019256";
    static constexpr std::string_view kScriptLaneEmpty = "10586625595711492667";

    static constexpr int kEighthsPerPage = 8;
    // Page goals, goal lengths and the page axis are held to this many pages.
    static constexpr double kMaxPages = 10000.0;
    static constexpr int kRulerHeight = 15;
    static constexpr int kLaneGap = 4;
    static constexpr int kMinimumBoardHeight = 90;
    // The undo step of placing beats on the pages.
    static constexpr int kUndoPlaceOnPages = 1057;

    // The cards of every list-item type: list-item type t of 1..6 as item type t + 1, any
    // other as a scene card (1).
    class ItemFactory : public SVDisplayItemFactory {
    public:
        std::shared_ptr<SVItem> MakeItem(SVItemType kind) override;
        SVItemType GetItemType(SVListItemType type) const override;
    };

    // One eighth of a page on the axis.
    struct PageEighth {
        int pageIndex = 0;
        std::string label;
        int pageNumber = -1;
        long positionIndex = 0;
        double x = -1.0;
        bool unnumbered = false;
        bool extra = false;
    };

    // A hierarchy found in the lanes: its goal range, its root, the root lane's level and the
    // number of distinct lane levels it spans.
    struct HierarchyEntry {
        SVGenericRange<double> range;
        std::weak_ptr<SVItem> root;
        int level = 0;
        unsigned long levels = 0;
    };
    // Ordered and unique by the range start; the first hierarchy found on a start is kept.
    using HierarchyRanges = std::map<double, HierarchyEntry>;
    using HierarchyKeep = std::function<bool(const SVItem&, const HierarchyEntry&)>;
    struct MovedRange {
        SVGenericRange<double> range;
        int level = 0;
    };
    using MovedRanges = std::list<MovedRange>;
    using HierarchyVisit = std::function<void(SVItem&, const LaneInfo&)>;
    using PushVisit = std::function<void(SVItem& root, const SVGenericRange<double>& moved,
                                         const SVGenericRange<double>& entry, int level)>;
    // A deferred re-placement of one beat; yields the beat's id.
    using ShiftAction = std::function<SVUUID()>;
    using ShiftQueue = std::deque<ShiftAction>;

    // The empty goal range: lo the largest double, hi 0.
    static SVGenericRange<double> EmptyGoalRange();
    static bool IsEmptyGoalRange(const SVGenericRange<double>& range);
    static void GrowGoalRange(SVGenericRange<double>& range, const SVGenericRange<double>& other);
    static bool Overlap(const SVGenericRange<double>& a, const SVGenericRange<double>& b)
    {
        return a.end > b.start && b.end > a.start;
    }
    // Throws std::runtime_error "Unknown Outline Editor display mode." for a value that is no
    // display mode; whether the value places by page goal.
    static bool IsGoalMode(std::string_view mode);

    SVArcwayDisplayBoard();
    ~SVArcwayDisplayBoard() override;

    // Enters the Arcway as board kind 0 of every script made from now on.
    static void RegisterBoardKind();

    // ---- construction and the script (SVArcwayDisplayBoard.cpp) ----
    void Notify(const SVNotification& notification) override;
    void InitFromScript() override;
    SVListKind GetListType() const override;
    SVScript* GetArcwayScript() const;
    // The script exists and has finished loading.
    bool HasLoadedScript() const;

    // ---- lanes (SVArcwayLanes.cpp) ----
    const Lanes& GetLanes() const { return mLanes; }
    void SetOutlineLanes(const Lanes& lanes);
    void AddDefaultLanes();
    void AddScriptLane();
    void LayoutLanes();
    virtual SVGenericRect<int> GetScriptBandRect() const { return mScriptBand; }
    virtual SVGenericRect<int> GetLaneRect(std::size_t index) const;
    const LaneInfo* FindLaneAt(const SVGenericPoint<int>& point) const;
    LaneInfo* FindLaneAt(const SVGenericPoint<int>& point);
    const LaneInfo* FindLane(const SVUUID& id, const int* styleID = nullptr) const;
    LaneInfo* FindLane(const SVUUID& id, const int* styleID = nullptr);
    SVGenericRect<int> GetLaneRectForID(const SVUUID& id) const;
    const SVElement* GetOutlineElementForLevel(int level) const;
    int GetStyleIDForLevel(int level) const;
    int GetMinimumHeight() const;
    float GetMinimumLaneHeight() const;
    // Removes the lane and the beats in it, each through its "RemoveItem" token, all asked before
    // anything changes: when one is refused the lane and its beats stay (false). False also for a
    // lane that is not on the board.
    bool RemoveLane(const LaneInfo& lane);
    void UpdateLane(const LaneInfo& before, const LaneInfo& after);
    void RemoveFromLaneOccupancy(const SVUUID& itemID, LaneInfo* lane = nullptr);
    int GetLastLaneIndex() const { return static_cast<int>(mLanes.size()) - 1; }
    int GetMaxLaneLevel(bool scriptLanes) const;
    // The lane strip's model that shows this board, kept weakly so that replays can reach it.
    void SetPanel(std::weak_ptr<SVArcwayPanel> panel) { mPanel = std::move(panel); }
    std::shared_ptr<SVArcwayPanel> GetPanel() const { return mPanel.lock(); }

    // ---- pages, scenes, the caret and the beats from the script (SVArcwayPages.cpp) ----
    void CalculatePages(int viewWidth) override;
    void UpdateSceneLocations();
    void UpdateScriptLocation();
    const std::vector<PageEighth>& GetEighths() const { return mEighths; }
    const std::vector<PageEighth>& GetNumberedEighths() const { return mNumberedEighths; }
    int GetPageCount() const { return static_cast<int>(mEighths.size()); }
    // The width of the whole script at the current zoom: round(zoom × base width / 100).
    int GetZoomedBaseWidth() const;
    // The width of one page at the current zoom (8 eighths).
    double GetPageWidth() const;
    double GetPageExtent() const;
    double XToEighths(int x) const;
    // The page length of the text from its start to the offset, with the locked extra pages
    // before it; the laid-out part as SVScriptUtils::CalcPageLengthOfRange measures it.
    double PagePositionOf(int offset) const;
    // PagePositionOf of each offset, what the text's start contributes measured once and each
    // offset once.
    std::vector<double> PagePositionsOf(const std::vector<int>& offsets) const;
    std::vector<SVUUID> AddBeats(const SVBeatStatusChangedMessage& message);
    std::vector<SVUUID> RemoveBeats(const SVBeatStatusChangedMessage& message);
    struct SubordinationResult {
        bool changed = false;
        std::vector<SVUUID> added;
        std::vector<SVUUID> removed;
        std::vector<SVUUID> updated;
    };
    SubordinationResult UpdateSubordination();
    SVUUID AddItemForListItem(const std::shared_ptr<SVListItem>& item);
    bool ShouldShowListItem(const std::shared_ptr<SVListItem>& item) const;
    std::pair<std::shared_ptr<SVListItem>, std::shared_ptr<SVItem>> CreateNewItem(SVItemType type, int level);
    std::shared_ptr<SVItem> AddListItemToBoard(const std::shared_ptr<SVListItem>& item,
                                               const SVGenericRect<int>* rect = nullptr) override;
    SVUUID CreateItemAt(const SVGenericPoint<int>& point, SVListItemType type) override;
    bool AddItems(const SVGenericPoint<int>& point, const std::list<SVUUID>& ids) override;
    int CalculateSceneDestination(const SVGenericPoint<int>& point, const SVUUID& id);
    bool RemoveItemWithID(const SVUUID& id);
    double UpdateBeatPageGoal(const SVUUID& id, const double* lengthEighths, const int* styleID, double eighths);
    bool IsPlotwallVisible();
    int CountPlacedItems() const;
    bool IsEmpty() const override { return CountPlacedItems() < 1; }
    bool IsItemListed(const SVUUID& id) const override;
    void UpdateItemLocation(const std::shared_ptr<SVListItem>& item);
    std::list<SVUUID> GetSceneItemIdList();
    std::list<SVUUID> GetScriptItemIDList();
    SVGenericRect<int> GetDefaultItemRect(SVItemType type, double eighths) const;
    bool FreezeSceneLocations(bool freeze);
    bool ShouldShowItem(const SVItem& item) const;

    // ---- placement and goal hierarchies (SVArcwayPlacement.cpp) ----
    void InitBeatLocation(const std::shared_ptr<SVListItem>& item, bool shiftOthers);
    int EighthsToX(double eighths) const;
    int EighthsAtX(int x) const;
    void VisitHierarchy(SVItem& item, const HierarchyVisit& visit);
    SVGenericRange<double> GetHierachyGoalRange(SVItem& item, const HierarchyVisit& visit);
    HierarchyRanges GetHierarchyRanges(Lanes::iterator first, HierarchyKeep&& keep);
    ShiftQueue PrepareHierarchyShift(SVItem& item, double pages);
    std::list<SVUUID> ShiftHierarchies(SVItem& item, double pages);
    void PushOverlappingHierarchies(MovedRanges& moved, const HierarchyRanges& ranges, const PushVisit& push);
    // Applies a drop of the selected items at the current point (the drag's same-lane flag tells
    // a move along the lane from a move into another one).
    std::list<SVUUID> DropBeats(bool sameLane);
    void ResolveFirstOverlap();
    SVGenericRange<double> GetHierarchyRangeAt(const LaneInfo& lane, double page);
    SVGenericRange<double> GetHierarchyRangeAtPoint(const SVGenericPoint<int>& point);
    // The lane whose id the item carries, or null.
    LaneInfo* LaneOfItem(const SVItem& item);

    // ---- board state (SVArcwayBoardState.cpp) ----
    const SVGenericRect<int>& SetDisplayArea(const SVGenericRect<int>& area) override;
    const SVGenericRect<int>& SetDisplaySize(const SVGenericRect<int>& area);
    std::pair<int, int> ExtendDisplayArea(const SVGenericRect<int>&) override { return {0, 0}; }
    std::pair<int, int> ExtendDisplayAreaForMove(int, int, const SVGenericRect<int>&) override { return {0, 0}; }
    void GrowDisplayArea(int, int) override {}
    void FitDisplayAreaToRect(const SVGenericRect<int>&) override {}
    SVGenericRect<int> GetLayoutArea() const { return GetDisplayArea(); }
    void DragSelected(const SVGenericPoint<int>&, const SVGenericPoint<int>&) override {}
    void MoveItemRect(SVItem&, int, int, SVGenericPoint<int>, bool) override {}
    void WillScroll() override;
    int ClampScrollLeft(int position, int delta) const;
    int ClampScrollRight(const SVGenericRect<int>& visible, int delta) const;
    int ClampScrollUp(int, int) const { return 0; }
    int ClampScrollDown(int, int) const { return 0; }
    void SetAutoScroll(int direction, bool value);
    bool CanAutoScroll(int direction) const;
    double GetZoomFactor() const { return 1.0; }
    int GetFullWidth() const;
    double GetMinimumZoom();
    double GetMaximumZoom() const;
    double EighthWidthAtZoom(double zoom) const;
    double ZoomForEighthWidth(double width) const;
    void SetZoomLevel(double level) override;
    void PushListItemToBack(const SVUUID& id) override;
    void PushListItemToFront(const SVUUID& id) override { PushListItemToFront(id, false); }
    void PushListItemToFront(const SVUUID& id, bool shiftOthers);
    void SetZOrder(const std::list<SVUUID>& ids) override;
    int CountBeatsAtSameGoal(const SVListItem& item, bool firstOnly) const;
    void PruneHiddenItems();
    bool SetUpdatesEnabled(bool enabled);
    bool AreUpdatesEnabled() const { return mUpdatesEnabled; }
    void MouseDoubleClick(const SVMouseEvent& event, const std::shared_ptr<SVListItem>& item) override;
    // Colours the selected beats and structure points in one board step, each through its
    // "SetListItemColor" token.
    void SetSelectionColor(const SVColor& colour) override;
    void SetItemColor(const SVUUID& id, const SVColor& colour, bool withUndo);

    // ---- drawing (SVArcwayDrawing.cpp) ----
    static constexpr const char* kEmptyBoardText = "Drag beats here to outline a story";
    // The ruler's label step in pages for a page width: 1, 2, 5, 10, 25 ... by how often 72
    // points' worth of pages halves.
    static int LabelStepForPageWidth(double pageWidth);
    // The lanes, the page ruler in the script band, the page grid through the outline lanes and
    // the bottom line; only the eighths inside the clip are walked.
    void DrawBackground(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    // The hint on a board without placed beats while the Plotwall is shown.
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    void DrawEmptyState(SVGraphics& graphics, const SVGenericRect<int>& rect);
    const SVGenericRect<int>& GetLabelRect() const { return mLabelRect; }

    // ---- layout values ----
    int GetContentWidth() const { return mContentWidth; }
    int GetContentRight() const { return mContentRight; }
    int GetBaseWidth() const { return mBaseWidth; }
    int GetLaneMargin() const { return mLaneMargin; }
    int GetTopBandHeight() const { return mTopBandHeight; }
    int GetScriptBandHeight() const { return mScriptBandHeight; }

protected:
    // Removes the item from the board without a token (the base removal).
    ItemMap::const_iterator RemoveItem(const SVUUID& id) override;
    using SVDisplayBoard::RemoveItem;

private:
    std::shared_ptr<SVListItem> ReuseOrMakeScriptLaneItem(const std::vector<SVUUID>& existing, std::size_t& cursor,
                                                          SVItemType type);
    SVItemType LayerOf(SVListItemType type) const;
    void PostInvalidate(std::vector<SVUUID> ids);
    // The page-goal placement of a beat once its lane is known.
    void PlaceBeatInLane(SVItem& item, SVListItem& listItem, LaneInfo& lane, bool shift);
    void AddPage(int pageIndex, bool unnumbered, bool extra, int mark, const std::string* label, int& counter);
    double LockedExtraPagesBefore(int offset) const;
    bool IsInUndoOrRedo() const;

    int mContentWidth = 2000;
    int mTopBandHeight = 58;
    int mInsetLeft = 0;
    int mLaneMargin = 0;
    int mInsetThird = 0;
    int mInsetFourth = 0;
    int mContentRight = 2000;
    Lanes mLanes;
    std::weak_ptr<SVArcwayPanel> mPanel;
    int mProxyWidth = 8;
    int mScriptBandHeight = 24;
    int mBaseWidth = 2000;
    int mStructurePointTop = 0;
    int mStructurePointWidth = 16;
    int mBeatItemTop = 5;
    int mBeatItemHeight = 16;
    int mStructurePointHeight = 58;
    bool mSceneLocationsFrozen = false;
    bool mSceneLocationsDone = false;
    std::atomic<bool> mCalculatingPages{false};
    bool mUpdatesEnabled = true;
    std::vector<PageEighth> mEighths;
    std::vector<PageEighth> mNumberedEighths;
    SVGenericRect<int> mScriptBand;
    bool mLoggedNoDefaultLanes = false;
    SVGenericRect<int> mLabelRect;
    bool mAutoScrollAcross = true;
};
