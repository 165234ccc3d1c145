/*
 * Builds the context menu of an Arcway board and carries out the entry the user picks.
 * ShowContextMenu tracks the items that GetContextMenuItems assembles, offers the choice to the
 * board's colour handling when there is a target, and otherwise passes the command id and the
 * click point to the id-based HandleCommand. That overload gets no target: Show and Remove
 * hit-test the point again, and New Beat finds its lane from it. Hiding depends on one callback
 * shared by all handlers, which SetHideRoad stores.
 */
#include "model/arcway/SVArcwayCommandHandler.h"

#include "core/services/display/SVContextMenu.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/SVSendArcwayToScriptCommand.h"
#include "model/arcway/items/SVOutlineEditorItem.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/script/SVScript.h"
#include "model/textcommands/SVTargetScriptLengthCommand.h"

namespace {

constexpr int kCommandBoardOfStep = 1067;
constexpr int kColorBase = 0;

SVArcwayDisplayBoard* Arcway(SVDisplayBoard& board) { return dynamic_cast<SVArcwayDisplayBoard*>(&board); }

bool IsBeatLike(SVListItemType type) { return type == SVListItemType::Beat || type == SVListItemType::StructurePoint; }
bool IsCardLike(SVListItemType type) { return type == SVListItemType::Scene || type == SVListItemType::Outline; }

std::shared_ptr<SVContextMenuItem> Entry(const std::string& title, unsigned id, bool enabled)
{
    return std::make_shared<SVContextMenuItem>(title, static_cast<std::int32_t>(id), enabled, false, "command", "");
}

} // namespace

// A function-local static is built on first use, so a road can be set even while other statics are
// still being constructed. It starts empty, which HasHideRoad reports as false.
SVArcwayCommandHandler::HideRoad& SVArcwayCommandHandler::Road()
{
    static HideRoad road;
    return road;
}

void SVArcwayCommandHandler::SetHideRoad(HideRoad road) { Road() = std::move(road); }

bool SVArcwayCommandHandler::HasHideRoad() { return static_cast<bool>(Road()); }

void SVArcwayCommandHandler::Install()
{
    SVBoardCommandHandler::Install(SVListKind::Arcway, std::make_unique<SVArcwayCommandHandler>());
    SVBoardCommandTable::Register(
        SVSendArcwayToScriptCommand::kCommandID,
        [](SVDisplayBoard& board, int) -> std::unique_ptr<SVCommandImp> {
            return std::make_unique<SVSendArcwayToScriptCommand>(board.shared_from_this());
        },
        true, SVListKind::Arcway);
}

SVArcwayCommandHandler::MenuItems SVArcwayCommandHandler::GetContextMenuItems(SVDisplayBoard& board,
                                                                              const std::shared_ptr<SVListItem>& target)
{
    MenuItems items;
    const std::shared_ptr<SVItem> shown = target ? board.FindItem(target->GetID()) : nullptr;
    if (target && shown) {
        const SVListItemType type = target->GetType();
        if (IsBeatLike(type))
            items.push_back(Entry("New Beat", kNewBeat, true));
        // A beat yields New Beat, separator, Show, Remove, separator, colours. A scene or outline
        // card has nothing before Show, so this test keeps its menu from opening with a separator.
        if (!items.empty())
            items.push_back(std::make_shared<SVContextMenuItem>());
        if (IsBeatLike(type) || IsCardLike(type))
            items.push_back(Entry("Show", kShow, true));
        if (IsBeatLike(type))
            items.push_back(Entry("Remove", kRemove, shown->IsSelectable()));
        if (IsBeatLike(type) || IsCardLike(type)) {
            if (!items.empty())
                items.push_back(std::make_shared<SVContextMenuItem>());
            board.AppendColorMenuItems(items, target, kColorBase);
        }
    } else {
        items.push_back(Entry("New Beat", kNewBeat, true));
    }
    items.push_back(std::make_shared<SVContextMenuItem>());
    items.push_back(Entry("Change Target Script Length...", kTargetLength, true));
    items.push_back(Entry(kHideTitle, kHide, HasHideRoad()));
    return items;
}

void SVArcwayCommandHandler::ShowContextMenu(SVDisplayBoard& board, const SVGenericPoint<int>& point,
                                             const std::shared_ptr<SVListItem>& target)
{
    if (!board.GetScript())
        return;
    const MenuItems items = GetContextMenuItems(board, target);
    SVContextMenu menu;
    const SVContextMenuItem chosen = menu.Track(point, items);
    if (!chosen.IsValid())
        return;
    // Only when the colour handling declines the entry does its id go on to the id-based overload;
    // with no target the colour step is skipped.
    if (target && HandleCommand(board, chosen, target))
        return;
    if (chosen.GetCommandID() != 0)
        HandleCommand(board, static_cast<unsigned>(chosen.GetCommandID()), point);
}

bool SVArcwayCommandHandler::HandleCommand(SVDisplayBoard& board, const SVContextMenuItem& item,
                                           const std::shared_ptr<SVListItem>&)
{
    return board.HandleColorEntry(item);
}

// Returns false only when the board has no script. A click outside the outline lanes or a failed
// creation still returns true, so the command counts as handled although no beat appears.
bool SVArcwayCommandHandler::NewBeat(SVArcwayDisplayBoard& board, SVGenericPoint<int> point)
{
    SVScript* script = board.GetArcwayScript();
    if (!script)
        return false;
    const SVGenericRect<int> band = board.GetScriptBandRect();
    // The right and bottom edges lie outside the band. With the band's top at 200, a click at y
    // 210 becomes 195 before the lane is looked up; x is kept, so the page position does not move.
    if (point.x >= band.x && point.x < band.Right() && point.y >= band.y && point.y < band.Bottom())
        point.y = band.y - 5;
    const SVArcwayLaneInfo* lane = board.FindLaneAt(point);
    // No lane, no step: nothing is recorded before the lane is known.
    if (!lane || lane->isScriptLane)
        return true;
    const SVUndoRecordingScope step(&board, kNewBeatStep);
    SVUUID boardID = board.GetID();
    board.NotifyUndoStep(kCommandBoardOfStep, &boardID);
    board.UnSelectAll();
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> item = script->CreateListItem(SVListItemType::Beat, status);
    if (!item || status != SVListStatus::Created)
        return true;
    const double eighths = board.XToEighths(point.x);
    const SVUUID laneID = lane->id;
    const int style = lane->styleID;
    // The order matters for the last call: when AddListItemToBoard runs, the item is in the
    // script's list, its card carries the lane id and its page goal has been set.
    const std::shared_ptr<SVItem> shown = item->GetOrCreateLinkedItem(board.GetID(), SVItemType::Beat, &board);
    script->AddListItem(board.GetID(), item);
    if (auto* card = dynamic_cast<SVOutlineEditorItem*>(shown.get()))
        card->SetLaneID(laneID);
    // The null length leaves the length to UpdateBeatPageGoal. The position is in eighths of a
    // page, so 20 means two and a half pages in.
    board.UpdateBeatPageGoal(item->GetID(), nullptr, &style, eighths);
    board.AddListItemToBoard(item);
    return true;
}

bool SVArcwayCommandHandler::HandleCommand(SVDisplayBoard& given, unsigned int id, const SVGenericPoint<int>& point)
{
    SVArcwayDisplayBoard* board = Arcway(given);
    SVScript* script = board ? board->GetArcwayScript() : nullptr;
    if (!board || !script)
        return false;
    switch (id) {
    case kNewBeat: return NewBeat(*board, point);
    case kShow: {
        const std::shared_ptr<SVListItem> item = board->HitTestStack(point);
        if (item && item->GetType() != SVListItemType::Scene) {
            // The message is a local passed by address, so observers may use it only while
            // Dispatch runs.
            const SVUpdateBoardShowBoardItem message({item->GetID()}, board);
            SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, script->GetScriptSubject()));
        }
        return true;
    }
    case kRemove: {
        const std::shared_ptr<SVListItem> item = board->HitTestStack(point);
        if (item) {
            const SVUndoRecordingScope step(board, kPlaceStep);
            board->RemoveItemWithID(item->GetID());
        }
        return true;
    }
    case kTargetLength: {
        // The outcome of the command is not looked at: the board's items are placed again in
        // either case, with false so that placing one does not shift the others.
        SVTargetScriptLengthCommand(script).Execute();
        for (const SVUUID& shown : board->GetItemIDs())
            board->InitBeatLocation(board->FindListItem(shown), false);
        return true;
    }
    case kHide:
        if (Road())
            Road()(*script);
        return true;
    default: return false;
    }
}
