// The lane strip's commands and lane edits, each through its board token, and their replays.

#include "model/arcway/SVArcwayPanel.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "core/strings/SVCase.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/SVArcwayLaneUndo.h"
#include "model/arcway/SVArcwayPanelSupport.h"
#include "model/arcway/SVArcwayPanelMenuItem.h"
#include "model/arcway/SVOutlineEditorPanelDelegate.h"
#include "model/arcway/SVOutlineElementDialogFactory.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptUtils.h"

#include <algorithm>

using namespace sv::arcwaypanel;

namespace {

using PanelCommandToken = SVSubscriberDelegateToken<SVDisplayBoard, int, int, int>;
using UpdateLaneToken = SVSubscriberDelegateToken<SVDisplayBoard, SVArcwayPanel::UpdateInfo>;

// Base name for the template that CreateOutlineElement offers in the dialog; it is made unique
// against the script's element list first, so a second new element does not collide with the
// first.
constexpr char kNewOutlineElement[] = "New Outline Element";
constexpr char kInvalidElement[] = "Invalid Element";
constexpr char kSelectOutlineElement[] = "Please select an Outline Element.";

// An element a lane may show: an outline element below the top level that is no scene heading.
bool IsLaneElement(const SVElement& element)
{
    // The effective class and the class are tested separately because an element of another class
    // can still count as outline. Level 1 is refused, level 2 and up pass.
    return element.GetEffectiveClassType() == SVElement::kOutline && element.GetOutlineLevel() > 1 &&
           element.GetClassType() != SVElement::kSceneHeading;
}

// A copy of the element under a unique name derived from the name (its own when empty), added
// to the script's list. It paginates as its source, so that a copy of an outline element is one
// too. Null when the script has no text to define its styles in.
SVElement* CopyElement(SVScript& script, const SVElement& source, const std::string& name)
{
    if (!script.GetText())
        return nullptr;
    // Read before the add: the source may be an element of the same list.
    const std::string paginateAs = source.GetPaginateAs();
    SVElement* added = script.AddElement(source, name);
    if (added)
        added->SetPaginateAs(paginateAs);
    return added;
}

// The undo step's name of a lane command: its menu title without the ellipsis.
std::string UndoNameOf(int command)
{
    std::string title = LaneCommandTitle(command);
    while (!title.empty() && title.back() == '.')
        title.pop_back();
    return title;
}

// The undo step's name of a single-lane edit: what the lane menu calls it.
std::string UndoNameOf(const SVArcwayLaneInfo& before, const SVArcwayPanel::UpdateInfo& info)
{
    // The kind of edit decides first, then the name, then the level, so an edit that changes both
    // name and level is called a rename.
    if (info.type == SVArcwayPanel::UpdateInfoType::kReplaceElement)
        return UndoNameOf(SVArcwayPanel::kChangeElement);
    if (info.lane.name != before.name || info.lane.level == before.level)
        return UndoNameOf(SVArcwayPanel::kRename);
    // A larger level number lies further out: 5 to 7 is named as an outdent, 5 to 3 as an indent.
    return UndoNameOf(info.lane.level > before.level ? SVArcwayPanel::kOutdent : SVArcwayPanel::kIndent);
}

} // namespace

// A board without a command delegate, or with a local one, counts as outside a session.
bool SVArcwayPanel::IsInSession(const SVArcwayDisplayBoard& board) const
{
    const SVDisplayBoardCmdDelegate* delegate = board.GetCommandDelegate();
    return delegate && !delegate->IsLocalDelegate();
}

bool SVArcwayPanel::CanOpenElementsDialog() const
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    return board && !IsInSession(*board) && SVOutlineElementDialogFactory::IsAvailable();
}

// HandleCommand relies on these checks for its unchecked indexing and swaps, so a new command
// needs its case here as well as there; the default refuses it.
bool SVArcwayPanel::CommandApplies(const SVArcwayDisplayBoard& board, int command, int laneIndex, int styleID) const
{
    const Lanes& lanes = board.GetLanes();
    const int count = OutlineCount(lanes);
    const SVScript* script = board.GetArcwayScript();
    // This bound includes the script lane, which lets Add Lane be used on it; the commands for
    // outline lanes test the tighter count below.
    if (!script || laneIndex < 0 || laneIndex >= static_cast<int>(lanes.size()))
        return false;
    const bool outline = laneIndex < count;
    const SVElementList& elements = script->GetElementList();
    switch (command) {
    case kSubmenu: return true;
    case kOutdent:
    case kIndent:
    case kRemoveLane:
    case kRename: return outline;
    case kMoveLaneUp: return laneIndex >= 1 && outline;
    // With 3 outline lanes, indexes 0 and 1 may move down and index 2 may not, so the swap with
    // the next entry never reaches the script lane.
    case kMoveLaneDown: return laneIndex < count - 1;
    case kFormat: {
        // The elements dialog opens on this writer's screen only.
        if (IsReplaying() || !outline)
            return false;
        return ElementForStyle(elements, styleID) != nullptr;
    }
    case kAddLane:
    case kChangeElement: {
        if (command == kChangeElement && !outline)
            return false;
        // Style id 0 means asking this writer through the dialog, which a replay must not do.
        if (styleID == 0)
            return !IsReplaying();
        const SVElement* element = ElementForStyle(elements, styleID);
        return element && IsLaneElement(*element);
    }
    default: return false;
    }
}

bool SVArcwayPanel::HandleMenuEntry(const SVContextMenuItem& entry, int laneIndex)
{
    return HandleCommand(entry.GetCommandID(), laneIndex, SVArcwayPanelMenuItem::StyleIDOf(entry));
}

bool SVArcwayPanel::HandleCommand(int command, int laneIndex, int styleID)
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (!board || !board->GetArcwayScript())
        return false;
    // A working copy: the cases below change it freely, and the board sees nothing until the list
    // is passed to UpdateLanes or a single lane to UpdateLane.
    Lanes lanes = board->GetLanes();
    // Checked before the token is built, so a command that does not apply here is never announced
    // through it.
    if (!CommandApplies(*board, command, laneIndex, styleID))
        return false;
    // The token lives until the method returns, so the tokens that UpdateLane and UpdateLanes take
    // for the resulting edits are nested inside this one.
    PanelCommandToken token(board.get(), kPanelCommandToken, true, command, laneIndex, styleID);
    if (!token.TryAcquire())
        return false;
    if (command == kSubmenu)
        return true;
    ++mCommandDepth;
    // The guard lowers the depth on every way out. Being declared before the undo scope, it is
    // destroyed after it, so the undo step closes while the command still counts as running.
    const SVScopeGuard commandDone([this] { --mCommandDepth; });
    // One undo step for the whole command; Rename only starts editing the label.
    const SVArcwayLaneUndoScope undo(mBoard, UndoNameOf(command), command != kRename && !IsReplaying());
    SVGenericRect<int> area = board->GetDisplayArea();
    // Measured before the command runs, because Remove Lane needs the height of a row that is gone
    // afterwards.
    const SVGenericRect<int> row = GetLaneRowRect(laneIndex);
    LaneInfo lane = lanes[static_cast<std::size_t>(laneIndex)];
    bool relayout = true;
    switch (command) {
    case kOutdent:
        // Levels move in steps of two. From 9 the lane reaches 11; from 10 it would reach 12, so
        // it stays, yet the command still counts as performed and returns true.
        if (lane.level + 2 <= kHighestLevel) {
            lane.level += 2;
            UpdateLane(UpdateInfo(UpdateInfoType::kEditInPlace, laneIndex, lane, false));
        }
        break;
    case kIndent:
        // From 5 the lane reaches 3; from 4 it would reach 2, below the lowest level, so it stays.
        if (lane.level - 2 >= kLowestLevel) {
            lane.level -= 2;
            UpdateLane(UpdateInfo(UpdateInfoType::kEditInPlace, laneIndex, lane, false));
        }
        break;
    case kMoveLaneUp:
        std::swap(lanes[static_cast<std::size_t>(laneIndex)], lanes[static_cast<std::size_t>(laneIndex - 1)]);
        UpdateLanes(lanes);
        break;
    case kMoveLaneDown:
        std::swap(lanes[static_cast<std::size_t>(laneIndex)], lanes[static_cast<std::size_t>(laneIndex + 1)]);
        UpdateLanes(lanes);
        break;
    case kRemoveLane:
        // When the board declines, nothing has changed and the layout is skipped.
        if (!board->RemoveLane(lane)) {
            relayout = false;
            break;
        }
        // The board has dropped the lane by itself, so the copy taken at the start is out of date
        // and the list must be read again.
        lanes = board->GetLanes();
        if (!lanes.empty())
            lanes.pop_back();
        UpdateLanes(lanes);
        // The display area gives up the removed row: a height of 300 with a row of 40 becomes 260,
        // which ReplaceItems then sets.
        area.height -= row.height;
        break;
    case kAddLane: {
        int element = styleID;
        if (element == 0)
            element = CreateOutlineElement(*board);
        // -1 means no element was chosen and ends the command. 0 is passed on, and AddLane answers
        // it with a copy of the lane's own element.
        relayout = element != -1 && AddLane(*board, element, laneIndex, lanes);
        break;
    }
    case kChangeElement: {
        int element = styleID;
        if (element == 0)
            element = CreateOutlineElement(*board);
        if (element == -1) {
            relayout = false;
            break;
        }
        LaneInfo replaced;
        // The id has to be carried over, since UpdateLane refuses an edit whose id differs from
        // that of the lane at the index. The name is left for UpdateLane to take from the element.
        replaced.id = lane.id;
        // An element id of 0 falls back to the lane's present style, and the duplicate flag below
        // then makes the lane show a copy of that element.
        replaced.styleID = element != 0 ? element : lane.styleID;
        UpdateLane(UpdateInfo(UpdateInfoType::kReplaceElement, laneIndex, replaced, element == 0));
        break;
    }
    case kFormat: {
        if (!mDelegate)
            break;
        const SVElement chosen = mDelegate->SelectElementFromDialog(*this, SVStyleSheetID(styleID));
        const SVParagraphSpec* spec = chosen.GetParagraphSpec();
        // A choice without a paragraph format, or at level 2 or less, leaves the lane as it was.
        if (spec && chosen.GetOutlineLevel() > 2) {
            LaneInfo& target = lanes[static_cast<std::size_t>(laneIndex)];
            target.title = chosen.GetName();
            target.styleID = ParagraphStyleOf(chosen);
            target.level = chosen.GetOutlineLevel();
            UpdateLanes(lanes);
        }
        break;
    }
    case kRename:
        // Only the label editor is opened here; the typed text is applied separately, through
        // RenameLane.
        if (!IsReplaying() && mDelegate)
            mDelegate->FocusLane(*this, laneIndex);
        break;
    default: break;
    }
    if (relayout)
        ReplaceItems(*board, area);
    return true;
}

// Applies the display area and recalculates the pages while the board's updates are off, so the
// intermediate states are not shown.
void SVArcwayPanel::ReplaceItems(SVArcwayDisplayBoard& board, SVGenericRect<int> area)
{
    const bool updates = board.SetUpdatesEnabled(false);
    board.SetDisplayArea(area);
    board.CalculatePages(-1);
    if (SVScript* script = board.GetArcwayScript())
        SVNotificationCenter::GetInstance().PostNotification("Outline View Size Changed", script->GetScriptSubject());
    // Restores the earlier state instead of switching updates on, so a caller that had already
    // turned them off keeps them off.
    board.SetUpdatesEnabled(updates);
}

// Inserts into the caller's list and hands it to UpdateLanes. False means no element could be
// found or copied, and the list is then untouched.
bool SVArcwayPanel::AddLane(SVArcwayDisplayBoard& board, int elementID, int laneIndex, Lanes& lanes)
{
    SVScript* script = board.GetArcwayScript();
    if (!script)
        return false;
    SVElementList& elements = script->GetElementList();
    const SVElement* element = nullptr;
    bool copied = false;
    if (elementID != 0) {
        element = ElementForStyle(elements, elementID);
        if (!element)
            return false;
        TrackUsageEvent("OEAddLane");
        // An element that a lane already shows is copied, so that later edits to one lane do not
        // alter the other.
        if (ShouldDuplicate(*element, UpdateInfoType::kAddLane)) {
            element = CopyElement(*script, *element, std::string());
            copied = true;
        }
    } else {
        // A new element that came back without a style: the lane's own element is copied.
        const SVElement* own = ElementForStyle(elements, lanes[static_cast<std::size_t>(laneIndex)].styleID);
        element = own ? CopyElement(*script, *own, std::string()) : nullptr;
        copied = true;
    }
    if (!element)
        return false;
    // The new lane goes after the lane, and never behind the script lane.
    const int at = std::min(laneIndex + 1, OutlineCount(lanes));
    // With 3 outline lanes, adding at index 1 inserts at 2. Adding at the script lane, index 3,
    // gives min(4, 3) = 3, which puts the new lane just before it.
    lanes.insert(lanes.begin() + at, LaneInfo(ParagraphStyleOf(*element), element->GetOutlineLevel(), element->GetName()));
    UpdateLanes(lanes);
    // Only a lane whose element was copied is announced, at the index it was inserted at.
    if (copied)
        AnnounceLaneAdded(at);
    return true;
}

// Returns the chosen element's paragraph style id, or -1 when there is none to use: no script or
// delegate, a replay, a dismissed dialog, or an element that is not outline.
int SVArcwayPanel::CreateOutlineElement(SVArcwayDisplayBoard& board)
{
    SVScript* script = board.GetArcwayScript();
    if (!script || !mDelegate || IsReplaying())
        return -1;
    const SVElementList& elements = script->GetElementList();
    SVElement templateElement;
    if (const SVElement* outline = elements.GetOutlineElement()) {
        templateElement = script->MakeUserElement(*outline, SVScriptUtils::MakeUniqueElementName(&elements, kNewOutlineElement).second);
        // Carries over the pagination of the outline element, on which the new element's standing
        // as an outline element depends; the class check after the dialog tests for that.
        templateElement.SetPaginateAs(outline->GetPaginateAs());
    }
    const SVElement chosen = mDelegate->SelectElementFromDialog(*this, std::move(templateElement));
    // An empty name is how the dialog reports that nothing was chosen, so no alert follows.
    if (chosen.GetName().empty())
        return -1;
    if (chosen.GetEffectiveClassType() == SVElement::kOutline) {
        const SVParagraphSpec* spec = chosen.GetParagraphSpec();
        return spec ? spec->GetStyleSheetID().GetParagraphStyleID() : -1;
    }
    ShowAlert(kInvalidElement, kSelectOutlineElement, 0);
    return -1;
}

void SVArcwayPanel::AnnounceLaneAdded(int laneIndex)
{
    if (!IsReplaying() && mDelegate)
        mDelegate->LaneAdded(*this, laneIndex);
}

bool SVArcwayPanel::ShouldDuplicate(const SVElement& element, UpdateInfoType type) const
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (!board)
        return true;
    if (type == UpdateInfoType::kEditInPlace) {
        const SVScript* script = board->GetArcwayScript();
        // The search starts at the beginning of the text, and a result of 0 or more is a paragraph
        // that uses the element. Without a script or text, nothing can be using it.
        return script && script->GetText() && script->FindNextParagraphOfElement(element, 0) >= 0;
    }
    if (!element.GetParagraphSpec())
        return true;
    const int style = ParagraphStyleOf(element);
    // The scan covers the lane being edited too, so choosing the element a lane already shows
    // gives that lane a copy.
    return std::any_of(board->GetLanes().begin(), board->GetLanes().end(),
                       [style](const LaneInfo& lane) { return lane.styleID == style; });
}

std::pair<int, std::string> SVArcwayPanel::MakeUniqueLaneName(const std::string& text) const
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    const SVScript* script = board ? board->GetArcwayScript() : nullptr;
    if (!script)
        return {0, text};
    const auto [numbered, name] = SVScriptUtils::MakeUniqueElementName(*script, text);
    return {numbered ? 1 : 0, name};
}

bool SVArcwayPanel::RenameLane(int laneIndex, const std::string& text)
{
    // mLaneCount dates from the last label rebuild and can lag behind the board, which is why the
    // lane fetched below is still tested for null.
    if (text.empty() || laneIndex < 0 || laneIndex >= mLaneCount)
        return false;
    const LaneInfo* lane = GetLane(laneIndex);
    // Compared before the name is made unique, so retyping the lane's own name cannot turn into a
    // numbered variant.
    if (!lane || lane->isScriptLane || sv::CompareIgnoreCase(lane->name, text) == 0)
        return false;
    LaneInfo renamed = *lane;
    renamed.name = MakeUniqueLaneName(text).second;
    const SVArcwayLaneUndoScope undo(mBoard, UndoNameOf(kRename), !IsReplaying());
    return UpdateLane(UpdateInfo(UpdateInfoType::kEditInPlace, laneIndex, renamed, false));
}

// Edits or copies the element first, then rebuilds the lane from what the element really holds,
// and finally publishes the whole list through UpdateLanes.
bool SVArcwayPanel::UpdateLane(const UpdateInfo& info)
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (!board)
        return false;
    UpdateLaneToken token(board.get(), kUpdateLaneToken, true, info);
    if (!token.TryAcquire())
        return false;
    SVScript* script = board->GetArcwayScript();
    Lanes lanes = board->GetLanes();
    // Only an outline lane of the board, and only the lane the edit names.
    if (!script || info.laneIndex < 0 || info.laneIndex >= OutlineCount(lanes))
        return false;
    LaneInfo& current = lanes[static_cast<std::size_t>(info.laneIndex)];
    // The index gives the place and the id the lane. If the lanes were reordered after the edit
    // was made, the ids differ and the edit is refused instead of hitting the wrong lane.
    if (current == info.lane || current.id != info.lane.id)
        return false;
    // The step is named while current still holds the old lane; after the assignment below there
    // would be no difference left to name.
    const SVArcwayLaneUndoScope undo(mBoard, UndoNameOf(current, info), !IsReplaying());
    bool created = false;
    SVElementList& elements = script->GetElementList();
    if (SVElement* element = ElementForStyle(elements, info.lane.styleID)) {
        const std::string& name = info.lane.name;
        bool edited = true;
        // For an in-place edit, an element in use by the script text is copied, so those
        // paragraphs keep their format while the lane takes the change.
        if (info.duplicate || ShouldDuplicate(*element, info.type)) {
            SVElement* copy = CopyElement(*script, *element, name);
            if (copy) {
                element = copy;
                created = true;
            } else {
                // Without a copy the shared element must not be touched, so the whole edit is
                // skipped.
                edited = false;
            }
        }
        if (edited && element->GetParagraphSpec()) {
            // Taken by value before the rename, because the tab behavior update below needs the
            // old name as well as the new.
            const std::string previous = element->GetName();
            // A copy already received its unique name in CopyElement; setting the requested name
            // again could undo that uniqueness.
            if (!name.empty() && !created)
                element->SetName(name);
            // A level below 2 is treated as not given, and the element keeps its own.
            if (info.lane.level >= 2 && info.lane.level != element->GetOutlineLevel())
                element->SetOutlineLevel(info.lane.level, true, true);
            if (!name.empty() && !created && previous != name)
                elements.UpdateElementTabBehavior(previous, name);
            elements.RebuildStyleIndex();
            const LaneInfo before = current;
            current = info.lane;
            // Name, title, style and level are read back from the element, since a copy may have a
            // different name and style from those the edit asked for.
            current.name = element->GetName();
            current.title = element->GetName();
            current.styleID = ParagraphStyleOf(*element);
            current.level = element->GetOutlineLevel();
            // The position on the board belongs to this board, so the rectangle that came with the
            // edit is discarded.
            current.rect = before.rect;
            board->UpdateLane(before, current);
        }
        script->ApplyElementStylesToText(true);
    }
    UpdateLanes(lanes);
    if (created)
        AnnounceLaneAdded(info.laneIndex);
    return true;
}

// Posted to the script's text subject, unlike the size notification in ReplaceItems, which goes to
// the script subject.
void SVArcwayPanel::PostScriptChanged(SVArcwayDisplayBoard& board)
{
    if (SVScript* script = board.GetArcwayScript())
        SVNotificationCenter::GetInstance().PostNotification("Script Changed", script->GetScriptTextSubject());
}

// ---- replays ----

namespace {

// Marks the panel's edits as a replay while it lives.
class PanelReplayScope {
public:
    // A depth instead of a flag, so that a nested replay ending does not clear the mark of the
    // outer one.
    explicit PanelReplayScope(int& depth) : mDepth(depth) { ++mDepth; }
    ~PanelReplayScope() { --mDepth; }
    // A copy would lower the depth a second time when destroyed.
    PanelReplayScope(const PanelReplayScope&) = delete;
    PanelReplayScope& operator=(const PanelReplayScope&) = delete;

private:
    // Refers to the panel's own counter, so the scope must not outlive the panel.
    int& mDepth;
};

} // namespace

// Takes the same path and checks as a local command, but with the mark set no undo step is
// recorded, and Format or a style id of 0 is refused.
bool SVArcwayPanel::ReplayPanelCommand(int command, int laneIndex, int styleID)
{
    const PanelReplayScope replay(mReplayDepth);
    return HandleCommand(command, laneIndex, styleID);
}

bool SVArcwayPanel::ReplayUpdateLane(const UpdateInfo& info)
{
    // The mark must be set before UpdateLane runs, which reads it for its undo step and for
    // announcing a copied element.
    const PanelReplayScope replay(mReplayDepth);
    return UpdateLane(info);
}

bool SVArcwayPanel::ReplayUpdateLanes(const Lanes& lanes)
{
    const PanelReplayScope replay(mReplayDepth);
    return UpdateLanes(lanes);
}
