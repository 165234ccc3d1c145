/*
 * Takes a snapshot of every board of a script and puts it back when the step is performed. Record
 * fills mBoards through StateOf; IsEmpty and RestoreValues later take a fresh StateOf and compare
 * it through SameState, so both judge a change by the same fields. Restoring goes from the script
 * (removing newer items) to each board (bringing items back, order, selection) and down to the
 * values of one item. The script is a plain pointer that must still be valid when the step is
 * performed, while boards are held weakly and checked on each use.
 */
#include "model/boards/commands/SVBeatUndoObject.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/commands/SVBoardCommandTokens.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <map>
#include <utility>

namespace a = sv::attributes;

namespace {

// This table decides the name of a step, whether an action is a board step and which actions
// AttachBoardUndo registers. 1061 has no entry, so it gets an empty name and no board step.
const std::map<int, std::string>& BoardStepNames()
{
    static const std::map<int, std::string> names{
        {1051, "New Beat"},        {1052, "Delete Beat"},       {1053, "Cut Beat"},
        {1054, "Connect"},         {1055, "Disconnect"},        {1056, "Connection Color"},
        {1057, "Set Outline Goal"}, {1058, "Set Outline Goal"}, {1059, "Move"},
        {1060, "Typing"},          {1063, "Color Change"},      {1064, "Arrange"},
        {1065, "Make Column"},     {1066, "Make Row"},          {1071, "Size"},
        {1073, "Drop Image"},
    };
    return names;
}

// An item that lacks the attribute yields the fallback, such as -1.0 for a page goal. Put skips an
// attribute the item lacks, so restoring never adds one.
template <class V>
V ValueOf(const SVListItem& item, const SVAttributeKey<V>& key, V fallback = V())
{
    const SVAttributeValue<V>* held = item.FindAttribute(key);
    return held ? held->GetValue() : fallback;
}

// Sets the value when it differs (so that an unchanged value tells no board).
template <class V>
void Put(SVListItem& item, const SVAttributeKey<V>& key, const V& value)
{
    if (SVAttributeValue<V>* held = item.FindAttribute(key); held && !(held->GetValue() == value))
        held->SetValue(value);
}

} // namespace

std::string SVBeatUndoObject::NameOf(int actionID)
{
    const auto found = BoardStepNames().find(actionID);
    return found == BoardStepNames().end() ? std::string() : found->second;
}

bool SVBeatUndoObject::IsBoardAction(int actionID) { return BoardStepNames().contains(actionID); }

// The snapshot is taken right here, so the step must be made before the edit it is to undo.
SVBeatUndoObject::SVBeatUndoObject(int actionID, SVScript* script, std::string name)
    : mActionID(actionID), mScript(script), mName(std::move(name))
{
    Record();
}

SVBeatUndoObject::~SVBeatUndoObject() = default;

// Either pointer may be null; the part of the state read from it then keeps its defaults.
SVBeatUndoObject::ItemState SVBeatUndoObject::StateOf(const std::shared_ptr<SVListItem>& item,
                                                      const std::shared_ptr<SVItem>& shown)
{
    ItemState state;
    state.item = item;
    state.shown = shown;
    if (shown) {
        state.rect = shown->GetRect();
        state.visible = shown->IsVisible();
        state.shownKeys.assign(shown->GetShownAttributes().begin(), shown->GetShownAttributes().end());
        // Sorted so that two states with the same keys compare equal, whatever order the board
        // item lists them in.
        std::sort(state.shownKeys.begin(), state.shownKeys.end());
    }
    if (item) {
        Values& values = state.values;
        values.title = ValueOf(*item, a::Title);
        values.color = ValueOf(*item, a::Color, SVColor::NoColor());
        values.pageGoal = ValueOf(*item, a::PageGoal, -1.0);
        values.goalLength = ValueOf(*item, a::GoalLength, -1.0);
        values.styleID = ValueOf(*item, a::StyleID);
        values.level = ValueOf(*item, a::Level);
        values.frontCap = ValueOf(*item, a::FrontCap);
        values.endCap = ValueOf(*item, a::EndCap);
        values.peerLinks = ValueOf(*item, a::PeerLinks);
        values.subordinateTo = item->GetSubordinateTo();
    }
    return state;
}

void SVBeatUndoObject::Record()
{
    if (!mScript)
        return;
    for (const auto& [kind, board] : mScript->GetBoards()) {
        BoardState state;
        state.board = board;
        state.id = board->GetID();
        state.order = board->GetItemIDs();
        state.items.reserve(state.order.size());
        for (const SVUUID& id : state.order) {
            // An id without a list item stays in the order but gets no state, and RestoreBoard
            // passes it over.
            if (std::shared_ptr<SVListItem> item = board->FindListItem(id))
                state.items.emplace(id, StateOf(item, board->FindItem(id)));
        }
        const SVDisplayBoard::IDs& selected = board->GetSelectedItemIDs(true);
        state.selected.assign(selected.begin(), selected.end());
        mBoards.push_back(std::move(state));
    }
}

// The board item's pointer is left out: a list item whose board item was replaced by one with the
// same rectangle, visibility, keys and values counts as unchanged.
bool SVBeatUndoObject::SameState(const ItemState& kept, const ItemState& now)
{
    return kept.item == now.item && kept.rect == now.rect && kept.visible == now.visible &&
           kept.shownKeys == now.shownKeys && kept.values == now.values;
}

bool SVBeatUndoObject::IsEmpty() const
{
    for (const BoardState& kept : mBoards) {
        // A board that is gone counts as unchanged, so a step whose boards are all gone is empty.
        const std::shared_ptr<SVDisplayBoard> board = kept.board.lock();
        if (!board)
            continue;
        // The order differs as soon as an item was added, removed or restacked, which settles
        // those cases before the costlier comparison of each item.
        if (board->GetItemIDs() != kept.order)
            return false;
        for (const auto& [id, state] : kept.items) {
            if (!SameState(state, StateOf(board->FindListItem(id), board->FindItem(id))))
                return false;
        }
    }
    return true;
}

std::unique_ptr<SVUndoObject> SVBeatUndoObject::Perform()
{
    // This must come before Restore: the constructor records the boards as they stand now, which
    // is what the inverse has to bring back.
    auto inverse = std::make_unique<SVBeatUndoObject>(mActionID, mScript, mName);
    Restore();
    return inverse;
}

void SVBeatUndoObject::Restore() const
{
    if (!mScript)
        return;
    // Items that came since the step was opened leave the script first, then each board gets
    // its items back.
    std::vector<SVUUID> added;
    for (const BoardState& kept : mBoards) {
        const std::shared_ptr<SVDisplayBoard> board = kept.board.lock();
        if (!board)
            continue;
        for (const SVUUID& id : board->GetItemIDs()) {
            if (!kept.items.contains(id))
                added.push_back(id);
        }
    }
    // The ids are gathered first and removed afterwards, because a removal could change the list
    // the loop above is walking.
    for (const SVUUID& id : added)
        mScript->RemoveListItem(id);
    for (const BoardState& kept : mBoards)
        RestoreBoard(kept);
}

void SVBeatUndoObject::RestoreBoard(const BoardState& kept) const
{
    const std::shared_ptr<SVDisplayBoard> board = kept.board.lock();
    // A board that is still alive but no longer belongs to the script is passed over too.
    if (!board || !mScript->FindBoard(kept.id))
        return;
    // Clears what is selected now, so that the selection made at the end starts from nothing.
    board->UnSelectAll();
    for (const SVUUID& id : kept.order) {
        const auto found = kept.items.find(id);
        if (found == kept.items.end())
            continue;
        const ItemState& state = found->second;
        if (!board->HasItem(id)) {
            // Without a kept board item there is nothing to paste, and a negative result means the
            // paste failed; either way this item stays out and the rest go on.
            if (!state.shown || mScript->PasteItem(kept.id, state.item, *state.shown) < 0)
                continue;
            // A paste that succeeds may still leave the item off this board; it is then added
            // directly at its kept rectangle.
            if (!board->HasItem(id))
                board->AddListItemToBoard(state.item, &state.rect);
        }
        RestoreValues(*board, state);
    }
    board->SetZOrder(kept.order);
    // Falls back to single moves when SetZOrder has not brought the kept order about: pushing A,
    // then B, then C to the back leaves C rearmost.
    if (board->GetItemIDs() != kept.order) {
        for (const SVUUID& id : kept.order)
            board->PushListItemToBack(id);
    }
    // Goes from the last kept id to the first, so the first one is selected most recently.
    for (auto id = kept.selected.rbegin(); id != kept.selected.rend(); ++id)
        board->SelectItem(*id);
}

void SVBeatUndoObject::RestoreValues(SVDisplayBoard& board, const ItemState& kept) const
{
    const std::shared_ptr<SVListItem> item = board.FindListItem(kept.item->GetID());
    const std::shared_ptr<SVItem> shown = board.FindItem(kept.item->GetID());
    if (!item || !shown)
        return;
    const ItemState now = StateOf(item, shown);
    // An unchanged item is left alone and causes neither a token nor a board update.
    if (SameState(kept, now))
        return;
    const Values& values = kept.values;
    if (now.values.title != values.title) {
        // Peers must hear a title before it changes; refused, the title stays.
        sv::boards::ListItemStringToken token(&board, "SetListItemString", sv::boards::kPublished, item->GetID(),
                                              a::Title.GetName(), values.title);
        if (token.TryAcquire())
            Put(*item, a::Title, values.title);
    }
    Put(*item, a::Color, values.color);
    Put(*item, a::PageGoal, values.pageGoal);
    Put(*item, a::GoalLength, values.goalLength);
    Put(*item, a::StyleID, values.styleID);
    Put(*item, a::Level, values.level);
    Put(*item, a::FrontCap, values.frontCap);
    Put(*item, a::EndCap, values.endCap);
    Put(*item, a::PeerLinks, values.peerLinks);
    item->SetSubordinateTo(values.subordinateTo);
    if (now.shownKeys != kept.shownKeys)
        shown->ReplaceAttributes(SVItem::ShownAttributes(kept.shownKeys.begin(), kept.shownKeys.end()));
    shown->SetVisible(kept.visible);
    // The board is told last, when all values are back: with the former rectangle if the item
    // moved or changed size, with null if its rectangle is the same.
    if (shown->GetRect() != kept.rect) {
        const SVGenericRect<int> before = shown->GetRect();
        shown->SetRect(kept.rect);
        board.DidUpdateItem(*item, &before, false);
    } else {
        board.DidUpdateItem(*item, nullptr, false);
    }
}

namespace sv::boards {

std::unique_ptr<SVUndoObject> CreateScriptUndoObject(int actionID, SVScript* script)
{
    if (!SVBeatUndoObject::IsBoardAction(actionID))
        return nullptr;
    // No name is passed, so GetName looks it up by the action: 1059 gives "Move".
    return std::make_unique<SVBeatUndoObject>(actionID, script);
}

void AttachBoardUndo(SVScript& script)
{
    for (const auto& [action, name] : BoardStepNames()) {
        // This check also covers a repeated call for the same script, which finds the makers of
        // the first call and leaves them.
        if (script.HasUndoMaker(action))
            continue;
        // The maker captures nothing and is given the script when it runs, so the table holds no
        // script pointer of its own.
        script.SetUndoMaker(action, [](SVScript& owner, int kind) { return CreateScriptUndoObject(kind, &owner); });
    }
}

} // namespace sv::boards
