#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVObserver.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/arcway/SVArcwayLaneInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class SVArcwayDisplayBoard;
class SVContextMenuItem;
class SVElement;
class SVGraphics;
class SVOutlineEditorPanelDelegate;
class SVScript;

// The model of the strip at the Arcway's left edge that names the board's lanes, one row per
// lane: it measures and lays out the labels (each in a small version of its element's font,
// indented by the element's outline level), draws the strip, builds a lane's menus and performs
// the lane commands (add, remove, indent, outdent, move, change element, format, rename), applies
// lane edits to the script's element list and reorders lanes by dragging. An element the script
// text uses is never changed by a lane edit: the lane gets a copy of it that carries the change.
//
// Every change passes a board token ("OutlineEditorPanelCommand", "OutlineEditorUpdateLane",
// "OutlineEditorUpdateLanes"); in a collaboration session the board's command delegate sends it
// to the other writers, whose replays arrive through the Replay... operations below. The platform
// strip owns the panel and hears of its changes through its SVOutlineEditorPanelDelegate; the
// board keeps a weak reference to it. Every operation locks the board first and does nothing (or
// answers the neutral value given) when it is gone. Main thread only.
class SVArcwayPanel : public SVObserver, public std::enable_shared_from_this<SVArcwayPanel> {
public:
    using LaneInfo = SVArcwayLaneInfo;
    using Lanes = std::vector<LaneInfo>;
    using MenuItemPtr = std::shared_ptr<SVContextMenuItem>;
    using MenuItems = std::vector<MenuItemPtr>;
    using AddMenuItem = std::function<void(const MenuItemPtr&)>;

    // The lane commands. The element a command is about travels beside it as a style id.
    static constexpr int kOutdent = 52000;
    static constexpr int kSendOutlineToScript = 52001; // performed by the script window
    static constexpr int kIndent = 52010;
    static constexpr int kMoveLaneUp = 52020;
    static constexpr int kMoveLaneDown = 52030;
    static constexpr int kRemoveLane = 52040;
    static constexpr int kAddLane = 52100;       // style id 0: a new element from the dialog
    static constexpr int kChangeElement = 52200; // style id 0: a new element from the dialog
    static constexpr int kFormat = 52300;        // opens the elements dialog on the lane's element
    static constexpr int kRename = 52400;        // starts editing the lane's label
    static constexpr int kSubmenu = -2;          // a submenu's own entry: nothing

    static constexpr int kMargin = 8;
    static constexpr int kDefaultWidth = 70;
    static constexpr int kLowestLevel = 3;  // Indent stops here
    static constexpr int kHighestLevel = 11; // Outdent stops here
    // The longest lane name a record from another writer may carry, in bytes.
    static constexpr std::size_t kMaxNameBytes = 255;

    static constexpr char kPanelCommandToken[] = "OutlineEditorPanelCommand";
    static constexpr char kUpdateLaneToken[] = "OutlineEditorUpdateLane";
    static constexpr char kUpdateLanesToken[] = "OutlineEditorUpdateLanes";

    enum class UpdateInfoType : std::uint8_t {
        kNone = 0,
        kAddLane = 1,        // only asked of ShouldDuplicate
        kReplaceElement = 3, // the lane shows another element
        kEditInPlace = 4,    // the lane's level or name changes
    };

    // What a lane's row shows.
    struct LaneDisplayInfo {
        SVAttributedString label;
        std::string toolTip; // the lane's title
        int labelWidth = 0;
        int labelHeight = 0;
        int indentLevel = 0;
        bool dragged = false;
        // Kept for the platform strip (its row object); released with the record.
        std::shared_ptr<void> viewItem;
    };

    // A single-lane edit, the argument of "OutlineEditorUpdateLane": the type as one byte (read
    // only while bytes are left), the lane index as a 32-bit int, the lane as a nested record and
    // the duplicate flag as a 16-bit value.
    class UpdateInfo : public SVStreamObject {
    public:
        UpdateInfo() = default;
        UpdateInfo(UpdateInfoType updateType, int index, LaneInfo updated, bool makeCopy)
            : type(updateType), laneIndex(index), lane(std::move(updated)), duplicate(makeCopy)
        {
        }
        void Write(SVOStream& stream) const override;
        void Read(SVIStream& stream) override;

        UpdateInfoType type = UpdateInfoType::kNone;
        int laneIndex = -1;
        LaneInfo lane;
        bool duplicate = false;
    };

    // The strip's colours: its background (the number line's), the labels' text and the grid.
    struct Colors {
        SVColor background;
        SVColor text;
        SVColor grid;
    };

    // A panel over the board (Init has run).
    static std::shared_ptr<SVArcwayPanel> Create(const std::weak_ptr<SVArcwayDisplayBoard>& board);
    explicit SVArcwayPanel(std::weak_ptr<SVArcwayDisplayBoard> board);
    ~SVArcwayPanel() override;
    SVArcwayPanel(const SVArcwayPanel&) = delete;
    SVArcwayPanel& operator=(const SVArcwayPanel&) = delete;

    // The panel's notifications come through the handlers Init registers.
    void Notify(const SVNotification&) override {}

    // Swaps the panel's delegate with the given one (the old one comes back in the argument).
    void SetDelegate(std::unique_ptr<SVOutlineEditorPanelDelegate>& delegate);
    void SetDelegate(std::unique_ptr<SVOutlineEditorPanelDelegate>&& delegate);
    SVOutlineEditorPanelDelegate* GetDelegate() const { return mDelegate.get(); }
    std::shared_ptr<SVArcwayDisplayBoard> GetBoard() const { return mBoard.lock(); }

    // ---- queries for the platform strip ----
    // The outline lanes (all but the script lane) the last rebuild found.
    int GetLaneCount() const { return mLaneCount; }
    int GetMargin() const { return kMargin; }
    int GetIndentWidth() const { return mIndentWidth; }
    // 70 when the board is gone.
    int GetPanelWidth() const;
    // x 0, the lane's y and height on the board, the strip's width; empty for an index without a
    // lane, all zero when the board is gone.
    SVGenericRect<int> GetLaneRowRect(int laneIndex) const;
    // The row of the script band, as GetLaneRowRect.
    SVGenericRect<int> GetScriptBandRowRect() const;
    // The record of the lane at the index of the board's lanes (script lane included); one
    // shared empty record for an index without a lane.
    LaneDisplayInfo& GetLaneDisplayInfo(int laneIndex);
    std::shared_ptr<void> GetLaneViewItem(int laneIndex);
    // Swaps the pointer into the lane's record.
    void SetLaneViewItem(int laneIndex, std::shared_ptr<void>&& item);
    // 17 when the board is gone.
    double GetMinimumLaneHeight() const;
    // -1 when the board is gone.
    double GetZoomLevel() const;
    void SetZoomLevel(int level);
    // The board's lane at the index; null for an index without one.
    const LaneInfo* GetLane(int laneIndex) const;
    // The strip's colours from the current theme.
    Colors GetPanelColors() const;
    // Counts the rebuilds of the labels, so that a view can tell a changed layout.
    std::uint64_t GetLayoutRevision() const { return mLayoutRevision; }

    // ---- lane edits ----
    // Performs one lane command on the lane at the index (see the constants); the style id names
    // the element of Add Lane, Change Element, Format... and Rename. Refused (false, nothing
    // changed) for an index the command does not apply to, an unknown element, a refused token,
    // and, during a replay, for a command that would open a dialog.
    bool HandleCommand(int command, int laneIndex, int styleID = 0);
    // HandleCommand with the entry's command and style id.
    bool HandleMenuEntry(const SVContextMenuItem& entry, int laneIndex);
    // A single-lane edit ("OutlineEditorUpdateLane"); false when refused or nothing changed.
    bool UpdateLane(const UpdateInfo& info);
    // Replaces the board's outline lanes ("OutlineEditorUpdateLanes"); an empty list only
    // rebuilds the labels. False when the token is refused.
    bool UpdateLanes(const Lanes& lanes);
    // The script's unique element name for the typed text: (number, name); (0, the text) when the
    // board or its script is gone.
    std::pair<int, std::string> MakeUniqueLaneName(const std::string& text) const;
    // Renames the lane at the index to the typed text, as the strip's label field does: an
    // empty text, an index without an outline lane or the lane's own name in another case change
    // nothing (false); otherwise an in-place edit with the unique name.
    bool RenameLane(int laneIndex, const std::string& text);
    // Whether an edit of the type must work on a copy of the element: for an in-place edit when
    // the script text uses the element, for the others when a lane shows it already or it has no
    // paragraph format; true when the board is gone.
    bool ShouldDuplicate(const SVElement& element, UpdateInfoType type) const;

    // ---- replays of another writer's lane edits (the board's collaboration delegate) ----
    // Each runs its edit as the other writer made it, marked as a replay: no dialog opens, no
    // label starts editing, and nothing is asked of this writer. The arguments are checked as
    // untrusted (SVArcwayLaneRecords reads them from the token's bytes); false when refused.
    bool ReplayPanelCommand(int command, int laneIndex, int styleID);
    bool ReplayUpdateLane(const UpdateInfo& info);
    bool ReplayUpdateLanes(const Lanes& lanes);
    // True while a replay runs.
    bool IsReplaying() const { return mReplayDepth > 0; }

    // ---- menus ----
    // The entries of a lane's context menu, in order, to the function (the script lane's too).
    void AddContextMenuItems(int laneIndex, bool option, const AddMenuItem& add);
    // The element entries of the Add Lane (52100) and Change Element (52200) submenus.
    MenuItems GetCommandMenuItems(int base, int laneIndex);
    // "Send Outline to Script  " (52001), performed by the script window.
    MenuItems GetSendRefreshMenuItems() const;
    // Whether the elements dialog can open here: a factory is installed and no collaboration
    // session holds the board.
    bool CanOpenElementsDialog() const;

    // ---- labels, drawing, dragging ----
    // Measures and lays out the labels; checks the lanes against the element list first. A call
    // made while one runs (through the notifications its edits post) does nothing.
    void RebuildLabels(SVGraphics& graphics);
    // The rebuild with the process's scratch graphics (sizes 0 where there is none).
    void RebuildLabels();
    virtual void Draw(SVGraphics& graphics);
    // A drag of the outline lane at the index; any earlier drag is dropped.
    void BeginLaneDrag(int laneIndex);
    // Shows the dragged lane at the index, live: on the strip and the board, through UpdateLanes.
    void DragLaneTo(int index);
    // Ends the drag: at the last proposed index, or back in the order it began with (restore).
    // "Script Changed" is posted here, once, when the drag changed the lanes.
    void EndLaneDrag(bool restore);
    bool IsDraggingLane() const { return mDrag != nullptr; }

private:
    struct DragState;

    void Init();
    void UpdateFont(SVGraphics* graphics);
    void RebuildLabelsWith(SVGraphics* graphics);
    void DrawLabel(SVGraphics& graphics, const LaneInfo& lane);
    void PerformCommand(SVArcwayDisplayBoard& board, int command, int laneIndex, int styleID, Lanes& lanes);
    bool AddLane(SVArcwayDisplayBoard& board, int elementID, int laneIndex, Lanes& lanes);
    int CreateOutlineElement(SVArcwayDisplayBoard& board);
    void AnnounceLaneAdded(int laneIndex);
    bool IsInSession(const SVArcwayDisplayBoard& board) const;
    bool CommandApplies(const SVArcwayDisplayBoard& board, int command, int laneIndex, int styleID) const;
    void ReseatBeats(SVArcwayDisplayBoard& board, const Lanes& before);
    void ReplaceItems(SVArcwayDisplayBoard& board, SVGenericRect<int> area);
    void PostScriptChanged(SVArcwayDisplayBoard& board);
    LaneDisplayInfo* FindDisplayInfo(int laneIndex);

    std::weak_ptr<SVArcwayDisplayBoard> mBoard;
    int mStripWidth = kDefaultWidth;
    SVFontSpec mPanelFont;
    int mIndentWidth = 4;
    std::unordered_map<SVUUID, LaneDisplayInfo, SVUUIDHash> mDisplayInfos;
    std::unique_ptr<SVOutlineEditorPanelDelegate> mDelegate;
    SVScopeGuard mNotificationGuard;
    int mLaneCount = 0;
    int mMaximumLevel = 0;
    std::unique_ptr<DragState> mDrag;
    bool mRebuilding = false;
    int mReplayDepth = 0;
    // Inside HandleCommand, which lays the items out once when its command is done.
    int mCommandDepth = 0;
    std::uint64_t mLayoutRevision = 0;
};
