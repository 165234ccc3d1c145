/*
 * Carries out the Plotwall's commands and runs its context menu. ShowContextMenu builds the
 * entries, tracks the menu and passes the chosen entry with its target to the HandleCommand that
 * takes a menu item. That one deals with colours, new linked beats, display modes and whatever
 * else depends on the target, and hands the rest to the HandleCommand that takes an id and a
 * point. Changes made of several edits are bracketed by an undo scope in the helper that makes
 * them.
 */
#include "model/boards/commands/SVPlotwallCommandHandler.h"

#include "core/services/app/SVApp.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/display/SVColorPickerFactory.h"
#include "core/services/display/SVContextMenu.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/commands/SVBeatUndoObject.h"
#include "model/boards/commands/SVBoardCommandTokens.h"
#include "model/boards/commands/SVImageChoice.h"
#include "model/boards/commands/SVInsertBeatCommand.h"
#include "model/boards/commands/SVPlotwallContextMenu.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/plotwall/SVPeerLinkItem.h"
#include "model/script/SVScript.h"

#include <unordered_set>

namespace a = sv::attributes;

namespace {

constexpr unsigned kNewBeat = 2800;
constexpr unsigned kCutItems = 12;
constexpr unsigned kCopyItems = 13;
constexpr unsigned kPasteAtClick = 2851;
constexpr unsigned kBeatFromImage = 5013;
constexpr unsigned kRemoveGoals = 2850;
constexpr unsigned kSnap = 2855;
constexpr unsigned kToGrid = 2857;
constexpr unsigned kColumnAtClick = 2861;
constexpr unsigned kRowAtClick = 2863;
constexpr unsigned kCascadeAtClick = 2859;
constexpr int kDisconnect = 50100;
constexpr int kSendToScript = 1702;
constexpr int kCustom = SVColorMenuMgr::kCustomID;
// Link colour entries carry the colour's menu id plus this base, which keeps them apart from the
// item colours: 100005 is colour id 5 for links.
constexpr int kLinkColorBase = 100000;
constexpr int kOutlineGoalStep = 1057;
constexpr int kDropImageStep = 1073;
constexpr int kNewLinkedBeatStep = 1051;

bool IsLinkKind(int id) { return id >= 50110 && id <= 50113; }
// These are the link kinds plus 1000, a relation NewLinkedBeat relies on.
bool IsNewLinkedBeat(int id) { return id >= 51110 && id <= 51113; }
bool IsDisplayMode(int id) { return id >= 50120 && id <= 50122; }

// Null for any other kind of board, which is how the callers tell that a command is not theirs.
SVBeatDisplayBoard* Plotwall(SVDisplayBoard& board) { return dynamic_cast<SVBeatDisplayBoard*>(&board); }

void RunConnector(SVBeatDisplayBoard& board, int id, const std::shared_ptr<SVListItem>& target)
{
    SVInsertConnectorCommand(&board, id, target).Execute();
}

} // namespace

// Answers true for every id on a Plotwall, even one it does not know; false means only that the
// board is of another kind.
bool SVPlotwallCommandHandler::HandleCommand(SVDisplayBoard& given, unsigned int id, const SVGenericPoint<int>& point)
{
    SVBeatDisplayBoard* board = Plotwall(given);
    if (!board)
        return false;
    switch (id) {
    case kNewBeat: board->AddNewItemAt(point, SVListItemType::Beat); break;
    case kCutItems: board->Cut(); break;
    case kCopyItems: board->Copy(); break;
    // Pastes at the board's context point, not at the point passed in.
    case kPasteAtClick: board->Paste(board->GetContextPoint()); break;
    case kBeatFromImage: NewBeatFromImage(*board, point); break;
    case kRemoveGoals: RemoveOutlineGoals(*board); break;
    case kSnap: board->ToggleSnapToGrid(); break;
    case kToGrid: board->AlignSelectedItemsToGrid(); break;
    case kColumnAtClick: board->AlignSelectedItemsAsColumn(point); break;
    case kRowAtClick: board->AlignSelectedItemsAsRow(point); break;
    case kCascadeAtClick: board->CascadeSelectedItems(point); break;
    default:
        if (IsLinkKind(static_cast<int>(id)) || static_cast<int>(id) == kDisconnect)
            RunConnector(*board, static_cast<int>(id), nullptr);
        break;
    }
    // Several of the commands above move items, so the links of the selection are laid out afresh
    // afterwards, whichever command ran.
    RefreshLinksOfSelection(*board);
    return true;
}

void SVPlotwallCommandHandler::RefreshLinksOfSelection(SVBeatDisplayBoard& board)
{
    const SVDisplayBoard::IDs& selected = board.GetSelectedItemIDs(true);
    board.VisitPeerLinksOfItems(std::list<SVUUID>(selected.begin(), selected.end()), [&board](SVPeerLinkItem& link) {
        // Taken before the new layout, because the area the link used to cover has to be redrawn
        // and can no longer be asked for once UpdateLayout has run.
        const SVGenericRect<int> before = link.GetRect();
        link.InvalidateLayout();
        link.UpdateLayout();
        board.ForEachDelegate([&board, &before](SVDisplayBoardDelegate& delegate) { delegate.InvalidateRect(board, before); });
        return false;
    }, false);
}

// The order of the tests matters. Both custom colour ids are caught before the general colour
// branch, which would look them up as ready colours, and the link kinds come last because they may
// fall through to the plain id handling. Boards other than the Plotwall get colour entries only.
bool SVPlotwallCommandHandler::HandleCommand(SVDisplayBoard& given, const SVContextMenuItem& item,
                                             const std::shared_ptr<SVListItem>& target)
{
    SVBeatDisplayBoard* board = Plotwall(given);
    if (!board)
        return given.HandleColorEntry(item);
    const int id = item.GetCommandID();
    if (id == kCustom)
        return board->HandleColorEntry(item);
    if (id == kLinkColorBase + kCustom) {
        CustomConnectionColor(*board, target);
        return true;
    }
    if (item.GetName() == "color") {
        // Up to the base the id is an item colour, which the board handles itself.
        if (id <= kLinkColorBase)
            return board->HandleColorEntry(item);
        // The set drops duplicates while the list keeps the order: with target B and the selection
        // A, B, C the links of B, A and C are coloured, each id being passed once.
        std::unordered_set<SVUUID, SVUUIDHash> unique;
        SVDisplayBoard::IDs ids;
        if (target && unique.insert(target->GetID()).second)
            ids.push_back(target->GetID());
        for (const SVUUID& selected : board->GetSelectedItemIDs(true)) {
            if (unique.insert(selected).second)
                ids.push_back(selected);
        }
        board->SetConnectionColor(SVColorMenuMgr::GetColorForID(id - kLinkColorBase), ids);
        return true;
    }
    if (IsNewLinkedBeat(id)) {
        NewLinkedBeat(*board, id);
        return true;
    }
    if (IsDisplayMode(id)) {
        SetDisplayMode(*board, id);
        return true;
    }
    if (id == kDisconnect) {
        RunConnector(*board, kDisconnect, target);
        return true;
    }
    if (id == kSendToScript) {
        board->ExecuteCommand(kSendToScript);
        return true;
    }
    // On a link itself the command joins that link's two ends with the caps of the new id,
    // whatever is selected. For any other target it falls through, and the selection is linked
    // instead.
    if (IsLinkKind(id) && target) {
        const std::shared_ptr<SVItem> shown = target->FindLinkedItem(board->GetID());
        const SVAttributeValue<std::list<SVUUID>>* ends = target->FindAttribute(a::PeerLinks);
        if (shown && shown->GetItemType() == SVItemType::PeerLink && ends && !ends->GetValue().empty()) {
            SVInsertConnectorCommand command(board, id, nullptr);
            command.GetItemIDs() = {ends->GetValue().front(), ends->GetValue().back()};
            command.Execute();
            return true;
        }
    }
    return HandleCommand(*board, static_cast<unsigned>(id), board->GetLastMousePoint());
}

// Offers a colour through two routes, the callback left with the application and the picker's
// direct answer. The target counts only when nothing is selected, whereas a ready colour applies
// to the target and the selection together.
void SVPlotwallCommandHandler::CustomConnectionColor(SVBeatDisplayBoard& board, const std::shared_ptr<SVListItem>& target)
{
    const SVDisplayBoard::IDs selected = board.GetSelectedItemIDs(true);
    // Links without one valid common colour start the picker at the default colour.
    SVColor current = board.GetConnectionColorForPeerLinksInGroup(std::list<SVUUID>(selected.begin(), selected.end()));
    if (!current.IsValid())
        current = SVColorMenuMgr::GetColorForID(SVColorMenuMgr::kDefaultID);
    SVDisplayBoard::IDs ids = selected;
    if (ids.empty() && target)
        ids.push_back(target->GetID());
    const std::unique_ptr<SVColorPickerFactory>& factory = SVColorPickerFactory::GetInstance();
    std::unique_ptr<SVColorPicker> picker = factory ? factory->NewColorPicker() : nullptr;
    if (SVApp* app = SVApp::GetInstance()) {
        // The application may keep the callback after this call and after the board is gone. It
        // therefore holds a weak pointer and its own copy of the ids, and does nothing once the
        // board has expired.
        const std::weak_ptr<SVDisplayBoard> weak = board.weak_from_this();
        app->SetColorPickedCallback([weak, ids](const SVColor& colour) {
            if (const auto live = std::dynamic_pointer_cast<SVBeatDisplayBoard>(weak.lock()))
                live->SetConnectionColor(colour, ids);
        });
    }
    // The callback is set by now, so without a picker a colour can still arrive through it.
    if (!picker)
        return;
    const SVColor chosen = picker->PickColor(&current);
    // An invalid colour means that none was chosen, and the links keep theirs.
    if (chosen.IsValid())
        board.SetConnectionColor(chosen, ids);
}

// Adds a beat at the last mouse point, links it with the beats selected until then and leaves it
// as the only selected item. With nothing selected before, the command gets a single id and makes
// no link.
void SVPlotwallCommandHandler::NewLinkedBeat(SVBeatDisplayBoard& board, int commandID)
{
    // The beat and its links are one step.
    const SVUndoRecordingScope step(&board, kNewLinkedBeatStep);
    // Copied before the beat is added, since adding it changes the selection.
    const SVDisplayBoard::IDs before = board.GetSelectedItemIDs(true);
    const SVUUID made = board.AddNewItemAt(board.GetLastMousePoint(), SVListItemType::Beat);
    board.UnSelectAll();
    // The list runs from the latest selected to the earliest, so selecting from its end rebuilds
    // the former order, and the new beat follows as the latest.
    for (auto id = before.rbegin(); id != before.rend(); ++id)
        board.SelectItem(*id);
    if (!made.is_nil())
        board.SelectItem(made);
    // Taking off 1000 gives the link kind: 51112 becomes 50112, an arrow at the end.
    SVInsertConnectorCommand command(&board, commandID - 1000, nullptr);
    // The new beat first: it is linked with every beat selected before.
    if (!made.is_nil()) {
        command.GetItemIDs().push_back(made);
        for (auto id = before.rbegin(); id != before.rend(); ++id)
            command.GetItemIDs().push_back(*id);
    }
    command.Execute();
    board.UnSelectAll();
    if (!made.is_nil())
        board.SelectItem(made);
}

// Takes the page goal from the selected beats that have one and leaves other subordinations alone.
// The change is announced once for all cleared beats, and not at all when there were none.
void SVPlotwallCommandHandler::RemoveOutlineGoals(SVBeatDisplayBoard& board)
{
    const SVUndoRecordingScope step(&board, kOutlineGoalStep);
    std::vector<SVUUID> cleared;
    // Walks a copy, so that a change of the selection during the edits cannot upset the loop.
    for (const SVUUID& id : SVDisplayBoard::IDs(board.GetSelectedItemIDs(true))) {
        const std::shared_ptr<SVListItem> item = board.FindListItem(id);
        if (!item || item->GetSubordinateTo().GetType() != SVSubordinateTo::kPageGoal)
            continue;
        item->ClearPageGoal();
        item->SetSubordinateTo(SVSubordinateTo());
        cleared.push_back(id);
    }
    if (!cleared.empty())
        board.PostBeatSubToMessage(std::move(cleared));
}

// Changes what the selected items show, or what all items show when none is selected.
void SVPlotwallCommandHandler::SetDisplayMode(SVBeatDisplayBoard& board, int commandID)
{
    SVDisplayBoard::IDs ids = board.GetSelectedItemIDs(true);
    if (ids.empty()) {
        const std::list<SVUUID> all = board.GetItemIDs();
        ids.assign(all.begin(), all.end());
    }
    // Stays empty for 50120, so here the empty set stands for title and body together, not for
    // showing nothing.
    SVItem::ShownAttributes shown;
    if (commandID == 50121)
        shown.insert(&a::Title);
    else if (commandID == 50122)
        shown.insert(&a::Content);
    std::vector<std::string> names;
    for (const SVKeyBase* key : shown)
        names.push_back(key->GetName());
    // What the beats show is kept with the document, so the change is a step of its own.
    std::unique_ptr<SVUndoObject> record = std::make_unique<SVBeatUndoObject>(
        -1, dynamic_cast<SVScript*>(board.GetScript()),
        commandID == 50120 ? "Title and Body" : commandID == 50121 ? "Title Only" : "Body Only");
    // Opened with a ready-made undo object instead of a step number, so the step carries the name
    // of the chosen mode.
    const SVUndoRecordingScope step(&board, record);
    for (const SVUUID& id : ids) {
        const std::shared_ptr<SVItem> item = board.FindItem(id);
        if (!item || !item->IsEditable())
            continue;
        sv::boards::ListItemDisplayToken token(&board, "SetListItemDisplay", sv::boards::kPublished, id, names);
        // Each item is asked for on its own: a refused one keeps its display while the others
        // still change.
        if (!token.TryAcquire())
            continue;
        item->ReplaceAttributes(shown);
        if (const std::shared_ptr<SVListItem> listItem = board.FindListItem(id))
            board.DidUpdateItem(*listItem, nullptr, false);
    }
}

// Treats the chosen file as if it had been dropped on the board, by wrapping its path as file name
// data and calling DropData. The choice is made before the undo scope opens, so a cancelled dialog
// leaves no trace.
void SVPlotwallCommandHandler::NewBeatFromImage(SVBeatDisplayBoard& board, const SVGenericPoint<int>& point)
{
    const std::optional<SVFileSpec> file = sv::boards::ChooseImageFile();
    if (!file)
        return;
    auto names = std::make_shared<SVMemObject>(256);
    SVOStream(*names).WriteString(file->GetPath());
    // Writing has moved the position past the path; without going back to the start, a reader
    // would begin at the end of the data.
    names->SetPosition(0);
    const SVUndoRecordingScope step(&board, kDropImageStep);
    board.SetLastMousePoint(point);
    board.DropData({{sv::pasteboard::kFileNames.GetText(), names}}, point, point, false);
}

// Other boards get an empty list.
SVBoardCommandHandler::MenuItems SVPlotwallCommandHandler::GetContextMenuItems(SVDisplayBoard& board,
                                                                               const std::shared_ptr<SVListItem>& target)
{
    SVBeatDisplayBoard* plotwall = Plotwall(board);
    return plotwall ? SVPlotwallContextMenu(*plotwall).Build(target) : MenuItems();
}

// The same target serves to build the entries and to carry out the chosen one, so the command acts
// on the item the menu was opened for. An invalid item means nothing was chosen.
void SVPlotwallCommandHandler::ShowContextMenu(SVDisplayBoard& board, const SVGenericPoint<int>& point,
                                               const std::shared_ptr<SVListItem>& target)
{
    const MenuItems items = GetContextMenuItems(board, target);
    SVContextMenu menu;
    const SVContextMenuItem chosen = menu.Track(point, items);
    if (chosen.IsValid())
        HandleCommand(board, chosen, target);
}
