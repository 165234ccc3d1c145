// The lane strip's model: construction, the rows' queries, the labels, drawing and the lane drag.

#include "model/arcway/SVArcwayPanel.h"

#include "core/graphics/SVBrush.h"
#include "core/kernel/SVException.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/SVArcwayLaneUndo.h"
#include "model/arcway/SVArcwayPanelSupport.h"
#include "model/arcway/SVOutlineEditorPanelDelegate.h"
#include "model/arcway/items/SVOutlineEditorItem.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/SVItem.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <unordered_map>

using namespace sv::arcwaypanel;

namespace {

// RebuildLabelsWith ORs this bit into the style of an element's font; the panel font's own style,
// 0x80000001, carries it already.
constexpr std::uint64_t kPanelStyleBit = 0x80000000u;
constexpr int kLabelSize = 10;

SVColor PanelThemeColor(const char* role)
{
    const SVThemes* themes = SVThemes::GetInstance().get();
    return themes ? themes->GetColor(nullptr, role) : SVColor::White();
}

using UpdateLanesToken = SVSubscriberDelegateToken<SVDisplayBoard, SVArcwayPanel::Lanes>;

// A null answer is allowed: RebuildLabelsWith then still builds the labels but measures nothing.
SVGraphics* ScratchGraphics()
{
    try {
        return SVGraphics::GetScratchGraphics();
    } catch (const SVException&) {
        return nullptr;
    }
}

} // namespace

// The lane being dragged, with the order the drag began with.
struct SVArcwayPanel::DragState {
    Lanes saved;
    // The position the drag started from. The steps look the lane up by laneID instead, because
    // its index changes as it moves.
    int index = -1;
    SVUUID laneID;
    // Stays -1 until the first DragLaneTo. MoveLaneWithin refuses a negative target, so dropping a
    // lane that was never moved changes nothing.
    int proposed = -1;
    bool active = true;
    // A step changed the board's lanes: "Script Changed" is posted once, when the drag ends.
    bool changed = false;
    // The drag's undo step, made as it began and recorded when it ends (null: none recorded).
    std::unique_ptr<SVUndoObject> undo;
};

// ---- UpdateInfo ----

void SVArcwayPanel::UpdateInfo::Write(SVOStream& stream) const
{
    // The order and widths here are the stored format: one byte of type, the lane index, the lane
    // object, then a short for the flag. Read takes them in the same order, so the two must change
    // together.
    const auto stored = static_cast<std::uint8_t>(type);
    stream.WriteBytes(&stored, 1);
    stream.WriteInt(laneIndex);
    stream.WriteObject(lane);
    stream.WriteShort(duplicate ? 1 : 0);
}

void SVArcwayPanel::UpdateInfo::Read(SVIStream& stream)
{
    // When the stream has nothing to read, type keeps the value it had.
    if (stream.CanRead()) {
        std::uint8_t stored = 0;
        stream.ReadBytes(&stored, 1);
        type = static_cast<UpdateInfoType>(stored);
    }
    stream.ReadInt(laneIndex);
    stream.ReadObject(lane);
    short flag = 0;
    stream.ReadShort(flag);
    duplicate = flag != 0;
}

// ---- construction ----

std::shared_ptr<SVArcwayPanel> SVArcwayPanel::Create(const std::weak_ptr<SVArcwayDisplayBoard>& board)
{
    return std::make_shared<SVArcwayPanel>(board);
}

SVArcwayPanel::SVArcwayPanel(std::weak_ptr<SVArcwayDisplayBoard> board)
    : mBoard(std::move(board)),
      mPanelFont(SVFontSpec::kScriptFontName, kLabelSize, static_cast<std::int32_t>(0x80000001u), SVColor(),
                 SVColor::White(), 0, 0, 0, 0, 0, 0, 0, "")
{
    Init();
}

SVArcwayPanel::~SVArcwayPanel()
{
    // A drag still running is dropped without putting the lanes back or recording its undo step.
    // The observers go next, before the delegate and the display infos, because their callback
    // captures this and rebuilds the labels from those members.
    mDrag.reset();
    mNotificationGuard.Run();
    mDelegate.reset();
    mDisplayInfos.clear();
}

void SVArcwayPanel::Init()
{
    // With the board already gone nothing is observed and no labels are built.
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (!board)
        return;
    mStripWidth = kDefaultWidth;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // One callback serves all the notifications below. It holds a bare this, which is why the
    // guard set up after it must remove the observers before the panel's members go.
    const auto rebuild = [this](const SVNotification&) { RebuildLabels(); };
    if (SVScript* script = board->GetArcwayScript()) {
        centre.AddObserver(this, "elements changed", script->GetScriptSubject(), rebuild);
        centre.AddObserver(this, "Script is loaded", script->GetScriptSubject(), rebuild);
    }
    centre.AddObserver(this, "Theme changed", nullptr, rebuild);
    mNotificationGuard = SVScopeGuard([this] { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); });
    RebuildLabels();
}

// The swap hands the previous delegate back to the caller through the same argument.
void SVArcwayPanel::SetDelegate(std::unique_ptr<SVOutlineEditorPanelDelegate>& delegate) { mDelegate.swap(delegate); }

void SVArcwayPanel::SetDelegate(std::unique_ptr<SVOutlineEditorPanelDelegate>&& delegate)
{
    // The named local is an lvalue, so the next call picks the swapping overload. The previous
    // delegate ends up in it and is destroyed on return.
    std::unique_ptr<SVOutlineEditorPanelDelegate> given = std::move(delegate);
    SetDelegate(given);
}

// ---- queries ----

int SVArcwayPanel::GetPanelWidth() const { return mBoard.expired() ? kDefaultWidth : mStripWidth; }

SVGenericRect<int> SVArcwayPanel::GetLaneRowRect(int laneIndex) const
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (!board)
        return {};
    // A negative index gives a row of zero height at the top that still has the full strip width.
    const SVGenericRect<int> lane = laneIndex >= 0 ? board->GetLaneRect(static_cast<std::size_t>(laneIndex))
                                                   : SVGenericRect<int>{};
    return {0, lane.y, GetPanelWidth(), lane.height};
}

SVGenericRect<int> SVArcwayPanel::GetScriptBandRowRect() const
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (!board)
        return {};
    const SVGenericRect<int> band = board->GetScriptBandRect();
    return {0, band.y, GetPanelWidth(), band.height};
}

// The pointer leads into the board's own lane list, so use it before anything changes the lanes
// and don't keep it.
const SVArcwayPanel::LaneInfo* SVArcwayPanel::GetLane(int laneIndex) const
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (!board || laneIndex < 0 || static_cast<std::size_t>(laneIndex) >= board->GetLanes().size())
        return nullptr;
    return &board->GetLanes()[static_cast<std::size_t>(laneIndex)];
}

SVArcwayPanel::LaneDisplayInfo* SVArcwayPanel::FindDisplayInfo(int laneIndex)
{
    const LaneInfo* lane = GetLane(laneIndex);
    if (!lane)
        return nullptr;
    // Infos are keyed by lane ID, not by position, so they still match after lanes are reordered.
    // A lane added since the last rebuild has no entry yet.
    const auto found = mDisplayInfos.find(lane->id);
    return found != mDisplayInfos.end() ? &found->second : nullptr;
}

SVArcwayPanel::LaneDisplayInfo& SVArcwayPanel::GetLaneDisplayInfo(int laneIndex)
{
    if (LaneDisplayInfo* info = FindDisplayInfo(laneIndex))
        return *info;
    // Lanes without an info share this one object, which keeps the returned reference valid after
    // the call.
    static LaneDisplayInfo empty;
    return empty;
}

std::shared_ptr<void> SVArcwayPanel::GetLaneViewItem(int laneIndex)
{
    const LaneDisplayInfo* info = FindDisplayInfo(laneIndex);
    return info ? info->viewItem : nullptr;
}

void SVArcwayPanel::SetLaneViewItem(int laneIndex, std::shared_ptr<void>&& item)
{
    // The swap leaves the lane's former view item in the caller's pointer. For a lane without an
    // info the argument is left untouched.
    if (LaneDisplayInfo* info = FindDisplayInfo(laneIndex))
        info->viewItem.swap(item);
}

double SVArcwayPanel::GetMinimumLaneHeight() const
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    return board ? board->GetMinimumLaneHeight() : 17.0;
}

double SVArcwayPanel::GetZoomLevel() const
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    return board ? board->GetZoomLevel() : -1.0;
}

void SVArcwayPanel::SetZoomLevel(int level)
{
    if (const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock())
        board->SetZoomLevel(static_cast<double>(level));
}

SVArcwayPanel::Colors SVArcwayPanel::GetPanelColors() const
{
    return {PanelThemeColor(sv::themes::kOENumberLineBackgroundColor), PanelThemeColor("ControlTextColor"), PanelThemeColor(sv::themes::kOELaneGridColor)};
}

// ---- labels ----

void SVArcwayPanel::UpdateFont(SVGraphics* graphics)
{
    const Colors colours = GetPanelColors();
    mPanelFont = SVFontSpec(SVFontSpec::kScriptFontName, kLabelSize, static_cast<std::int32_t>(0x80000001u),
                            mBoard.expired() ? SVColor() : colours.text,
                            mBoard.expired() ? SVColor::White() : colours.background, 0, 0, 0, 0, 0, 0, 0, "");
    // One indent step is as wide as a W in the panel font. Without graphics the last measured
    // width stays.
    if (graphics)
        mIndentWidth = graphics->MeasureText("W", mPanelFont).width;
}

void SVArcwayPanel::RebuildLabels(SVGraphics& graphics) { RebuildLabelsWith(&graphics); }

void SVArcwayPanel::RebuildLabels() { RebuildLabelsWith(ScratchGraphics()); }

// Works in three stages: bring the board's lanes in line with the script's elements, build and
// measure a label for each lane, then derive the strip width and tell the delegate. The lanes come
// first because the labels and indents are read from them.
void SVArcwayPanel::RebuildLabelsWith(SVGraphics* graphics)
{
    // The lane removals below change the element list, which asks for a rebuild again.
    if (mRebuilding)
        return;
    mRebuilding = true;
    // The scope guard clears the flag on each way out, the early return below included; a flag
    // left set would block later rebuilds.
    const SVScopeGuard done([this] { mRebuilding = false; });
    UpdateFont(graphics);
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    SVScript* script = board ? board->GetArcwayScript() : nullptr;
    // Without a loaded script that has elements, the earlier labels, strip width and layout
    // revision stay; only the font has been refreshed.
    if (!script || !script->IsScriptLoaded() || script->GetElementList().IsEmpty())
        return;
    mLaneCount = 0;
    mMaximumLevel = 0;
    // Lanes that were labelled before are kept and adjusted, which preserves their order. On the
    // first build, or when the board has no lanes, SetScript is called instead.
    if (!mDisplayInfos.empty() && !board->GetLanes().empty()) {
        // The walk goes over a copy; the lanes whose elements are gone are removed after it.
        const Lanes walked = board->GetLanes();
        std::vector<LaneInfo> gone;
        for (const LaneInfo& lane : walked)
            if (!lane.isScriptLane && !ElementForStyle(script->GetElementList(), lane.styleID))
                gone.push_back(lane);
        for (const LaneInfo& lane : gone)
            board->RemoveLane(lane);
        // Only outline lanes are gathered, since SetOutlineLanes takes the list without the script
        // lane.
        Lanes kept;
        bool levelsChanged = false;
        for (LaneInfo lane : board->GetLanes()) {
            if (lane.isScriptLane)
                continue;
            if (const SVElement* element = ElementForStyle(script->GetElementList(), lane.styleID)) {
                // The flag must be worked out before the next line overwrites the old level, and
                // once true it stays true for the remaining lanes.
                levelsChanged = levelsChanged || lane.level != element->GetOutlineLevel();
                lane.level = element->GetOutlineLevel();
            }
            kept.push_back(std::move(lane));
        }
        // The board is written only when a level differs or a lane was removed, so a rebuild that
        // finds nothing new leaves its lanes alone.
        if (levelsChanged || !gone.empty())
            board->SetOutlineLanes(kept);
    } else {
        board->SetScript(script);
    }
    const SVElementList& elements = script->GetElementList();
    for (int i = 0; i < elements.GetCount(); ++i)
        if (const SVElement* element = elements.GetElement(i))
            mMaximumLevel = std::max(mMaximumLevel, element->GetOutlineLevel());
    // When no element has an outline level above 0, the levels held by the lanes decide the
    // maximum.
    if (mMaximumLevel == 0)
        for (const LaneInfo& lane : board->GetLanes())
            mMaximumLevel = std::max(mMaximumLevel, lane.level);

    // The view items stay with their lanes across rebuilds.
    std::unordered_map<SVUUID, std::shared_ptr<void>, SVUUIDHash> items;
    // The view items are moved out before the clear below would drop them, and go back by lane ID.
    // An item whose lane no longer exists is released with this map.
    for (auto& [id, info] : mDisplayInfos)
        if (info.viewItem)
            items.emplace(id, std::move(info.viewItem));
    mDisplayInfos.clear();
    int width = 0;
    for (const LaneInfo& lane : board->GetLanes()) {
        if (!lane.isScriptLane)
            ++mLaneCount;
        // The style decides first; the lane's name is tried only when no element has that style.
        // If both fail, the label is the lane's name in the panel font.
        const SVElement* element = ElementForStyle(elements, lane.styleID);
        if (!element)
            element = elements.FindElement(lane.name);
        LaneDisplayInfo info;
        if (element) {
            // Starts from the element's own font, so a label keeps that look, but at the fixed
            // label size to suit the strip.
            SVFontDesc font(element->GetFontSpec());
            font.SetBackgroundColorValid(false);
            font.SetStyle(font.GetStyle() | kPanelStyleBit);
            font.SetSize(kLabelSize);
            // The script lane takes the panel's text colour; the other lanes keep their element's
            // colour.
            if (lane.isScriptLane)
                font.SetTextColor(mPanelFont.GetTextColor());
            info.label = SVAttributedString(std::string());
            info.label.Append(lane.isScriptLane ? lane.name : element->GetName(), font);
            if (graphics) {
                const auto size = graphics->MeasureAttributedText(info.label);
                info.labelWidth = size.width;
                info.labelHeight = size.height;
            }
        } else {
            info.label = SVAttributedString(std::string());
            info.label.Append(lane.name, SVFontDesc(mPanelFont));
            if (graphics) {
                const auto size = graphics->MeasureText(lane.name, mPanelFont);
                info.labelWidth = size.width;
                info.labelHeight = size.height;
            }
        }
        info.toolTip = lane.title;
        // Two levels make one indent step and the highest level sits at the left. With a maximum
        // of 4, level 4 gives 0, level 3 gives (4 - 3) / 2 = 0 and level 2 gives 1.
        info.indentLevel = (mMaximumLevel - lane.level) / 2;
        info.dragged = mDrag && mDrag->active && lane.id == mDrag->laneID;
        // The strip must fit the widest label with its indent: at an indent width of 9, a label 60
        // wide at indent level 2 needs 2 * 9 + 60 = 78.
        width = std::max(width, info.indentLevel * mIndentWidth + info.labelWidth);
        if (const auto item = items.find(lane.id); item != items.end())
            info.viewItem = std::move(item->second);
        mDisplayInfos[lane.id] = std::move(info);
    }
    mStripWidth = width + 3 * kMargin + (mDelegate ? mDelegate->GetControlsWidth(*this) : 0);
    // The revision goes up before the delegate is called, so a delegate that reads it there
    // already sees the new one.
    ++mLayoutRevision;
    if (mDelegate)
        mDelegate->LayoutChanged(*this);
}

// ---- drawing ----

void SVArcwayPanel::Draw(SVGraphics& graphics)
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    const Colors colours = GetPanelColors();
    const SVGenericRect<int> clip = graphics.GetClipBounds();
    graphics.FillRect(clip, colours.background);
    if (board) {
        for (const LaneInfo& lane : board->GetLanes()) {
            DrawLabel(graphics, lane);
            // The transparent brush draws only the frame, so the label just drawn stays visible
            // inside it.
            graphics.DrawRect(lane.rect, SVPen(1, 1, colours.grid, SVPen::kSolid), SVBrush::Transparent());
        }
    }
    // The separator runs down the last pixel column of the strip: a strip 120 wide has it at x =
    // 119.
    const int x = board ? mStripWidth - 1 : kDefaultWidth - 1;
    graphics.DrawLine({x, 0}, {x, clip.height}, SVPen(1, 1, colours.grid, SVPen::kSolid));
}

void SVArcwayPanel::DrawLabel(SVGraphics& graphics, const LaneInfo& lane)
{
    const auto found = mDisplayInfos.find(lane.id);
    // A lane the last rebuild did not see has no label yet; Draw still frames its row.
    if (found == mDisplayInfos.end())
        return;
    const LaneDisplayInfo& info = found->second;
    SVGenericRect<int> box{lane.rect.x + kMargin + 1, lane.rect.y + 1, mStripWidth - 2 * kMargin,
                           std::min(lane.rect.height, info.labelHeight)};
    // The delegate adjusts the box before the indent is added, so the indent counts from the
    // position it returns.
    if (mDelegate)
        box = mDelegate->AdjustLabelRect(*this, box);
    if (!lane.isScriptLane)
        box.x += mIndentWidth * info.indentLevel;
    const int alignment = lane.isScriptLane ? SVParagraphSpec::kAlignRight : SVParagraphSpec::kAlignLeft;
    // A label without runs carries no font of its own and is drawn as plain text in the panel
    // font.
    if (!info.label.GetRuns().empty())
        graphics.DrawAttributedText(info.label, box, alignment, false);
    else
        graphics.DrawTextInRect(info.label.GetText(), box, alignment, mPanelFont, false);
}

// ---- dragging ----

namespace {

// The lane at from moved to index to (both within the outline lanes); false when either is not.
bool MoveLaneWithin(SVArcwayPanel::Lanes& lanes, int from, int to)
{
    const int count = OutlineCount(lanes);
    // A target equal to the count is accepted as "after the last one" and clamped below. With
    // three outline lanes, moving 0 to 3 becomes 0 to 2 and turns A B C into B C A.
    if (from < 0 || to < 0 || from >= count || to > count)
        return false;
    // A lane put past the last outline lane would land behind the script lane and be lost.
    to = std::min(to, count - 1);
    // The target counts positions after the lane has been taken out: moving 0 to 2 in A B C D
    // leaves B C D, then gives B C A D. The move must come before the erase, which destroys that
    // slot.
    SVArcwayLaneInfo moved = std::move(lanes[static_cast<std::size_t>(from)]);
    lanes.erase(lanes.begin() + from);
    lanes.insert(lanes.begin() + to, std::move(moved));
    return true;
}

} // namespace

void SVArcwayPanel::BeginLaneDrag(int laneIndex)
{
    // An earlier drag that was not ended is forgotten here, with neither a restore nor an undo
    // step.
    mDrag.reset();
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (!board)
        return;
    const Lanes& lanes = board->GetLanes();
    // The last lane can't be dragged, whatever its kind, nor can a script lane: of four lanes,
    // only indexes 0 to 2 can qualify.
    if (laneIndex < 0 || laneIndex >= static_cast<int>(lanes.size()) - 1 || lanes[static_cast<std::size_t>(laneIndex)].isScriptLane)
        return;
    mDrag = std::make_unique<DragState>();
    mDrag->saved = lanes;
    mDrag->index = laneIndex;
    mDrag->laneID = lanes[static_cast<std::size_t>(laneIndex)].id;
    if (!IsReplaying() && SVArcwayLaneUndoScope::CanRecord(*board))
        mDrag->undo = std::make_unique<SVArcwayLaneUndo>(kMoveLaneStep, mBoard);
}

void SVArcwayPanel::DragLaneTo(int index)
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (!mDrag || !board)
        return;
    // Kept even when the move below is refused, because EndLaneDrag applies the last proposal once
    // more at the drop.
    mDrag->proposed = index;
    // The order is made from the lanes as they are, so that another writer's lane edit made
    // during the drag stays; moving the one lane gives the order the drag began with otherwise.
    Lanes lanes = board->GetLanes();
    const auto dragged = std::find_if(lanes.begin(), lanes.end(), [this](const LaneInfo& lane) {
        return lane.id == mDrag->laneID && !lane.isScriptLane;
    });
    // The index is taken from the lane's present position, as earlier steps may have moved it. If
    // the lane was removed during the drag, the step does nothing.
    if (dragged != lanes.end() && MoveLaneWithin(lanes, static_cast<int>(dragged - lanes.begin()), index))
        UpdateLanes(lanes);
}

void SVArcwayPanel::EndLaneDrag(bool restore)
{
    if (!mDrag)
        return;
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (restore && board) {
        // The lanes go back to the order the drag began with, through the token too, as the other
        // writers saw every step.
        Lanes lanes;
        for (const LaneInfo& lane : board->GetLanes())
            if (!lane.isScriptLane)
                lanes.push_back(lane);
        // A lane's rank is its position in the saved order. Lanes added during the drag aren't
        // found there, so they share the rank past the end and the stable sort keeps them last in
        // their present order: with A B C saved, C N A B goes back to A B C N.
        const auto rank = [this](const LaneInfo& lane) {
            const auto at = std::find_if(mDrag->saved.begin(), mDrag->saved.end(),
                                         [&lane](const LaneInfo& saved) { return saved.id == lane.id; });
            return at - mDrag->saved.begin();
        };
        std::stable_sort(lanes.begin(), lanes.end(),
                         [&rank](const LaneInfo& a, const LaneInfo& b) { return rank(a) < rank(b); });
        // mDrag must still be set here, or UpdateLanes would treat the restore as an edit of its
        // own and record and post it separately.
        UpdateLanes(lanes);
    } else if (!restore) {
        DragLaneTo(mDrag->proposed);
    }
    // Taken out before the drag is reset, since both live in it. The reset has to precede
    // RebuildLabels, which would otherwise mark the lane as dragged again.
    const bool changed = mDrag->changed;
    std::unique_ptr<SVUndoObject> undo = std::move(mDrag->undo);
    mDrag.reset();
    // A restored drag comes through here too if any step changed the lanes, so its items are laid
    // out in full and the change is posted once.
    if (board && changed) {
        ReplaceItems(*board, board->GetDisplayArea());
        PostScriptChanged(*board);
    }
    RebuildLabels();
    // The completed drag is one step (none when the lanes came back to where they were).
    if (board)
        SVArcwayLaneUndoScope::Record(*board, std::move(undo));
}

bool SVArcwayPanel::UpdateLanes(const Lanes& lanes)
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (!board)
        return false;
    UpdateLanesToken token(board.get(), kUpdateLanesToken, true, lanes);
    // The token carries the proposed lanes. If it can't be acquired, the board and the labels stay
    // as they are and the caller gets false.
    if (!token.TryAcquire())
        return false;
    // A drag records its step when it ends; an edit made by a command records the command's.
    const SVArcwayLaneUndoScope undo(mBoard, kMoveLaneStep, !mDrag && !lanes.empty() && !IsReplaying());
    bool changed = false;
    // An empty list never clears the lanes: it only rebuilds the labels and still answers true.
    if (!lanes.empty()) {
        const Lanes& current = board->GetLanes();
        // The outline lanes are those in front of the first script lane, and only they are
        // compared with the new list.
        const auto firstScript = std::find_if(current.begin(), current.end(), [](const LaneInfo& lane) { return lane.isScriptLane; });
        const auto outline = static_cast<std::size_t>(firstScript - current.begin());
        // The sizes are compared first because std::equal takes its length from the current lanes
        // and would read past the end of a shorter new list.
        changed = outline != lanes.size() || !std::equal(current.begin(), firstScript, lanes.begin());
        if (changed) {
            // ReseatBeats needs the old row positions, so they are copied before SetOutlineLanes
            // replaces them. Outside a drag the copy isn't needed and stays empty.
            const Lanes before = mDrag ? current : Lanes();
            board->SetOutlineLanes(lanes);
            if (mDrag)
                ReseatBeats(*board, before);
        }
    }
    RebuildLabels();
    if (changed) {
        if (mDrag) {
            // The steps of a drag only leave this mark; EndLaneDrag does the full placement and
            // posts the change.
            mDrag->changed = true;
        } else {
            // The beats go with their lanes (a lane command lays them out when it is done).
            if (mCommandDepth == 0)
                ReplaceItems(*board, board->GetDisplayArea());
            PostScriptChanged(*board);
        }
    }
    return true;
}

void SVArcwayPanel::ReseatBeats(SVArcwayDisplayBoard& board, const Lanes& before)
{
    // While a lane is dragged its beats follow it at once; the full placement comes at the drop.
    std::unordered_map<SVUUID, int, SVUUIDHash> moved;
    // Lanes are matched by ID, and only those whose top moved are kept with their shift: a lane
    // going from y 40 to y 80 gets +40, so a beat at y 45 lands at 85.
    for (const LaneInfo& lane : board.GetLanes())
        for (const LaneInfo& old : before)
            if (old.id == lane.id && old.rect.y != lane.rect.y)
                moved.emplace(lane.id, lane.rect.y - old.rect.y);
    if (moved.empty())
        return;
    // The shifts are collected first and applied afterwards, so no item rectangle is set while the
    // item map is being walked.
    std::vector<std::pair<std::shared_ptr<SVItem>, int>> shifts;
    for (const auto& [type, entry] : board.GetItemMap()) {
        if (type != SVItemType::Beat && type != SVItemType::StructurePoint)
            continue;
        std::shared_ptr<SVItem> item = board.FindItem(entry.id);
        // The cast also gives null for an item that wasn't found, so one test covers both a
        // missing item and one of another class.
        const auto* card = dynamic_cast<const SVOutlineEditorItem*>(item.get());
        if (!card)
            continue;
        if (const auto found = moved.find(card->GetLaneID()); found != moved.end())
            shifts.emplace_back(std::move(item), found->second);
    }
    for (const auto& [item, dy] : shifts) {
        // Only the vertical position changes; the item keeps its x and its size.
        SVGenericRect<int> rect = item->GetRect();
        rect.y += dy;
        board.SetItemRect(*item, rect, true);
    }
}
