// The replay of the board commands of selection and items: "UpdateDisplayBoardSelections",
// "SelectItem", "UnSelectItem", "AddItem", "AddItems", "RemoveItem", "PasteItems", "PasteItem",
// "MoveItemRect", "SetItemRect", "ToggleSnapToGrid" and "DisplayBoardAddImage".
#include "model/collab/boards/SVBoardReplayHandlers.h"

#include "model/collab/boards/SVBoardCommandArgs.h"
#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/boards/SVPasteOffsets.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVRemoteCommandState.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/streams/SVListItemStream.h"
#include "model/boards/streams/SVListItemsStream.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVEmbeddedImageToText.h"
#include "model/scrap/SVSPScrapText.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/ranges/SVRangeSpec.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObjectMap.h"

#include <deque>
#include <map>
#include <vector>

namespace {

using IdMap = std::map<SVUUID, SVUUID>;

std::string ArgumentBytesOf(const SVMemObject& block)
{
    // The explicit size keeps zero bytes inside the block; a plain C string conversion would stop
    // at the first one.
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// The item types a peer may make on the Plotwall: the plain item, the beat and the structure
// point. Connectors are made between two beats, never from an "AddItem".
bool IsCreatableType(signed char type)
{
    return type == static_cast<signed char>(SVItemType::Item) || type == static_cast<signed char>(SVItemType::Beat) ||
           type == static_cast<signed char>(SVItemType::StructurePoint);
}

// Gives the held item the value the arriving copy of it carries.
template <class V>
void CopyValue(const SVListItem& from, SVListItem& to, const SVAttributeKey<V>& key)
{
    const SVAttributeValue<V>* source = from.FindAttribute(key);
    SVAttributeValue<V>* target = to.FindAttribute(key);
    // An attribute one of the two items lacks is passed over, and an equal value does not reach
    // SetValue, so nothing is set where nothing differs.
    if (source && target && !(source->GetValue() == target->GetValue()))
        target->SetValue(source->GetValue());
}

// The values of a list item an arriving copy of it carries: its texts, colour, page values and
// level, and the body's text.
void CopyValues(const SVListItem& from, SVListItem& to)
{
    namespace a = sv::attributes;
    for (const SVAttributeKey<std::string>* key : {&a::Title, &a::PageString, &a::FrontCap, &a::EndCap})
        CopyValue(from, to, *key);
    CopyValue(from, to, a::Color);
    CopyValue(from, to, a::PageGoal);
    CopyValue(from, to, a::GoalLength);
    CopyValue(from, to, a::StyleID);
    CopyValue(from, to, a::Level);
    const auto* source = from.FindAttribute(a::Content);
    const auto* target = to.FindAttribute(a::Content);
    SVGalleyText* body = target && target->GetValue() ? target->GetValue()->GetText() : nullptr;
    SVGalleyText* arriving = source && source->GetValue() ? source->GetValue()->GetText() : nullptr;
    // The held body keeps its own text object and takes the arriving text over its whole range.
    // The pointer comparison stops a text from being pasted onto itself when both items lead to
    // the same one.
    if (body && arriving && body != arriving) {
        arriving->SetSelection(SVRangeSpec(0, 0), false);
        body->PasteText(arriving, SVRangeSpec(0, body->GetTextSize()), false, false, 0);
    }
}

bool IsItemType(signed char type)
{
    // A range test, so it depends on Item being the lowest enumerator and PeerLink the highest. A
    // type numbered outside them would be refused by "AddItem".
    return type >= static_cast<signed char>(SVItemType::Item) && type <= static_cast<signed char>(SVItemType::PeerLink);
}

} // namespace

// Registers one closure per command on the delegate. Each closure keeps a raw pointer to the
// delegate, so the delegate must outlive its registrations, and each asks Current() for the replay
// at the time it runs. Three ways out recur: a malformed argument throws, a target this copy does
// not have calls Skip(), and a change MayChange() refuses returns without touching the item.
void SVBoardReplayHandlers::InstallItemHandlers(SVDisplayBoardCollabCmdDelegate& d)
{
    SVDisplayBoardCollabCmdDelegate* self = &d;

    d.Register(kRemoteCommandUpdateDisplayBoardSelections, [self] {
        const Replay r = Current(*self);
        std::map<SVUUID, unsigned long long> table;
        SVStreamObjectMap<SVUUID, unsigned long long> reader(table);
        SVBoardCommandArgs(*r.state.stream).Object(reader);
        // The items locked so far are noted before the table is cleared, since afterwards nothing
        // would name those whose lock is gone. If A and B were locked and the new table holds B
        // and C, the first loop below redisplays A and B and the second B and C.
        std::vector<SVUUID> before;
        for (const auto& [item, user] : self->mItemLocks)
            before.push_back(item);
        self->mItemLocks.clear();
        // The arriving table replaces the old one as a whole rather than being merged, so a lock
        // missing from it is released. Nil ids are left out.
        for (const auto& [item, user] : table)
            if (!item.is_nil())
                self->mItemLocks.emplace(item, user);
        self->InstallItemStatus(r.board, true);
        for (const SVUUID& item : before)
            self->RedisplayItem(r.board, item);
        for (const auto& [item, user] : self->mItemLocks)
            self->RedisplayItem(r.board, item);
    });

    d.Register(kRemoteCommandSelectItem, [self] {
        const Replay r = Current(*self);
        const SVUUID item = SVBoardCommandArgs(*r.state.stream).Id();
        if (!r.board.FindItem(item)) {
            r.Skip();
            return;
        }
        if (r.Mine()) {
            // The writer's own selection reaches the board only while the item has no entry in the
            // lock table. The change is posted below in either case.
            if (!self->mItemLocks.contains(item))
                r.board.SelectItem(item);
        } else {
            // The sequencer orders the selections: one already held by another writer stays
            // that writer's, and the request goes no further.
            if (!r.MayChange(item))
                return;
            // Another writer's selection becomes a lock under that writer's id; this copy's own
            // board selection is not touched.
            r.LockForOriginator(item);
            self->RedisplayItem(r.board, item);
        }
        PostSelectionChanged(*self, item, true);
    });

    d.Register(kRemoteCommandUnSelectItem, [self] {
        const Replay r = Current(*self);
        // Unlike "SelectItem", this does not ask whether the board has the item, so a lock can
        // still be released after its item has left the board.
        const SVUUID item = SVBoardCommandArgs(*r.state.stream).Id();
        if (r.Mine()) {
            r.board.UnSelectItem(item);
        } else {
            // A lock goes with its own writer only.
            const auto lock = self->mItemLocks.find(item);
            if (lock != self->mItemLocks.end() && lock->second == r.state.originatorId)
                self->mItemLocks.erase(lock);
            // Runs even when the lock stayed because somebody else holds it; the redisplay then
            // shows the unchanged state.
            self->RedisplayItem(r.board, item);
        }
        PostSelectionChanged(*self, item, false);
    });

    d.Register(kRemoteCommandAddItem, [self] {
        const Replay r = Current(*self);
        SVBoardCommandArgs args(*r.state.stream);
        const SVUUID id = args.NewId();
        const std::optional<signed char> byte = args.OptionalByte();
        // The rectangle is required, so a command that ends right after the id is rejected here,
        // although the type byte before it is optional.
        const SVGenericRect<int> rect = args.Rect();
        const signed char type = byte ? *byte : -1;
        if (!IsItemType(type))
            throw SVCollabCommandRejected("a board command adds an item of no known type");
        // This must come before the item is added: the closing HasItem() test takes the presence
        // of the id as proof of success, and an item already there would pass for a new one.
        if (r.board.HasItem(id))
            throw SVCollabCommandRejected("a board command adds an item whose id is in use");
        auto* plotwall = dynamic_cast<SVBeatDisplayBoard*>(&r.board);
        if (!plotwall)
            throw SVCollabCommandRejected("a board command adds an item to a board that takes none");
        SVBoardScript* script = r.board.GetScript();
        // A list item of the script that the board does not show yet is put on it; any other
        // is made with the id.
        if (const std::shared_ptr<SVListItem> listed = script ? script->FindListItem(id) : nullptr) {
            plotwall->AddListItemInRect(listed, &rect);
        } else {
            // The narrower type test applies only to making an item. For a listed item the type
            // byte is not used beyond the check above, so any known type may arrive with it.
            if (!IsCreatableType(type))
                throw SVCollabCommandRejected("a board command makes an item of a type a peer may not make");
            plotwall->CreateItemInRect(rect, static_cast<SVItemType>(type), id);
        }
        // Neither call above reports its result here, so the board is asked whether the id
        // arrived.
        if (!r.board.HasItem(id))
            r.Skip();
    });

    d.Register(kRemoteCommandAddItems, [self] {
        const Replay r = Current(*self);
        SVBoardCommandArgs args(*r.state.stream);
        const SVGenericPoint<int> point = args.Point();
        const std::list<SVUUID> ids = args.IdList();
        // IdList() lets nil ids through. All of them are checked before AddItems() runs, so a nil
        // in the middle of the list cannot leave the command half applied.
        for (const SVUUID& id : ids)
            if (id.is_nil())
                throw SVCollabCommandRejected("a board command drops an item without an id");
        if (!r.board.AddItems(point, ids))
            r.Skip();
    });

    d.Register(kRemoteCommandRemoveItem, [self] {
        const Replay r = Current(*self);
        const SVUUID id = SVBoardCommandArgs(*r.state.stream).Id();
        if (!r.board.HasItem(id)) {
            r.Skip();
            return;
        }
        // Asked only once the item is known to be on the board, so a command for an absent item is
        // skipped rather than weighed against the locks.
        if (!r.MayChange(id))
            return;
        r.board.RemoveItem(id);
        // A lock on an item that is gone would never go.
        self->mItemLocks.erase(id);
    });

    d.Register(kRemoteCommandSetItemRect, [self] {
        const Replay r = Current(*self);
        // The Arcway lays its items out itself.
        if (dynamic_cast<SVArcwayDisplayBoard*>(&r.board)) {
            // Leaves before the arguments are read, so on an Arcway their form is not checked.
            r.Skip();
            return;
        }
        SVBoardCommandArgs args(*r.state.stream);
        const SVUUID id = args.Id();
        const SVGenericRect<int> rect = args.Rect();
        const std::shared_ptr<SVItem> item = r.board.FindItem(id);
        if (!item) {
            r.Skip();
            return;
        }
        // The arguments are read in full before the lock matters, so a malformed rectangle is
        // rejected even when the writer could not have changed the item.
        if (r.MayChange(id))
            r.board.SetItemRect(*item, rect, false);
    });

    d.Register(kRemoteCommandMoveItemRect, [self] {
        const Replay r = Current(*self);
        SVBoardCommandArgs args(*r.state.stream);
        const SVUUID id = args.Id();
        // Both points go through the coordinate bounds, so no single component exceeds 10'000'000
        // in either direction.
        const SVGenericPoint<int> offset = args.Point();
        const SVGenericPoint<int> extra = args.Point();
        const std::shared_ptr<SVItem> item = r.board.FindItem(id);
        if (!item) {
            r.Skip();
            return;
        }
        // No board edit records an undo step in a session; the history goes on every copy.
        if (r.MayChange(id))
            r.board.MoveItemRect(*item, offset.x, offset.y, extra, false);
    });

    d.Register(kRemoteCommandToggleSnapToGrid, [self] {
        const Replay r = Current(*self);
        // The command carries the state to set instead of flipping the present one, so applying it
        // twice leaves the same result as once.
        r.board.SetSnapToGrid(SVBoardCommandArgs(*r.state.stream).Bool());
    });

    d.Register(kRemoteCommandPasteItems, [self] {
        const Replay r = Current(*self);
        SVBoardCommandArgs args(*r.state.stream);
        SVMemObject block(256);
        args.Block(block);
        IdMap given;
        SVStreamObjectMap<SVUUID, SVUUID> map(given);
        args.Object(map);
        SVPasteOffsets offsets;
        // The offsets may be missing: a payload that ends after the id map leaves them empty, and
        // the stream is then given none.
        if (args.HasMore())
            args.Object(offsets);
        SVBoardScript* script = r.board.GetScript();
        // SetBoard() is handed a shared pointer while the replay holds only a reference, so the
        // board is looked up again by its own id.
        const std::shared_ptr<SVDisplayBoard> shared = script ? script->FindBoard(r.board.GetID()) : nullptr;
        if (!shared) {
            r.Skip();
            return;
        }
        // The ids of the ids the paste was given must be fresh here as they were there.
        for (const auto& [from, to] : given)
            if (to.is_nil() || script->FindListItem(to))
                throw SVCollabCommandRejected("a board paste gives its items ids in use");
        SVListItemsStream stream;
        stream.SetBoard(shared);
        if (!given.empty())
            stream.SetGivenIdMap(&given);
        if (!offsets.Get().empty())
            stream.SetGivenOffsets(SVListItemsStream::Offsets(offsets.Get().begin(), offsets.Get().end()));
        // Another writer's paste leaves this writer's selection as it was.
        std::deque<SVUUID> kept;
        if (!r.Mine())
            kept = r.board.GetSelectedItemIDs(true);
        {
            // Filling the block may have left its position elsewhere; reading has to start at its
            // first byte.
            block.SetPosition(0);
            SVIStream in(block);
            in.ReadObject(stream);
        }
        if (!r.Mine()) {
            // The old selection is restored by difference. With A and B selected before and only P
            // after the paste, P is unselected, then B and A are selected again. The walk goes
            // from back to front, so the item that was in front is selected last.
            const std::deque<SVUUID> now = r.board.GetSelectedItemIDs(true);
            for (const SVUUID& id : now)
                if (std::find(kept.begin(), kept.end(), id) == kept.end())
                    r.board.UnSelectItem(id);
            for (auto id = kept.rbegin(); id != kept.rend(); ++id)
                if (std::find(now.begin(), now.end(), *id) == now.end())
                    r.board.SelectItem(*id);
        }
        // The sequencer relays the ids it gave the items and where it put them.
        if (r.AtSequencer()) {
            SVMemObject relay(256);
            {
                // The inner scope destroys the output stream before the block's bytes are taken
                // for the relay.
                SVOStream out(relay);
                out.WriteString(r.board.GetID().ToString());
                // After the board id, the order must match what this handler reads: byte count and
                // bytes, id map, offsets. The block goes on as it came, while the ids and offsets
                // are those the stream really applied, so a receiving copy gets them as given
                // values.
                out.WriteInt(block.GetSize());
                out.WriteBytes(block.GetData(), block.GetSize());
                out.WriteObject(SVStreamObjectMap<SVUUID, SVUUID>(stream.GetIdMap()));
                out.WriteObject(SVPasteOffsets(SVPasteOffsets::Map(stream.GetAppliedOffsets().begin(),
                                                                   stream.GetAppliedOffsets().end())));
            }
            self->mRelayArguments = ArgumentBytesOf(relay);
        }
    });

    d.Register(kRemoteCommandPasteItem, [self] {
        const Replay r = Current(*self);
        SVBoardScript* script = r.board.GetScript();
        const std::shared_ptr<SVDisplayBoard> shared = script ? script->FindBoard(r.board.GetID()) : nullptr;
        if (!shared) {
            r.Skip();
            return;
        }
        // The stream makes the item of the type it reads; the item is the one the stream names.
        SVListItemStream stream;
        stream.SetBoard(shared);
        SVBoardCommandArgs(*r.state.stream).Object(stream);
        const std::shared_ptr<SVListItem> item = stream.GetListItem();
        if (!item || stream.GetStreamId().is_nil())
            throw SVCollabCommandRejected("a board command places an item without an id");
        // The id is set before the lookup that follows, because that lookup searches by the item's
        // own id.
        item->SetID(stream.GetStreamId());
        const std::shared_ptr<SVListItem> existing = script->FindListItem(item->GetID());
        // Checked before any value is copied, so a mismatch of types leaves the held item as it
        // was.
        if (existing && existing->GetType() != item->GetType())
            throw SVCollabCommandRejected("a board command places an item over one of another kind");
        // A list item this copy has already takes the values of the arriving one.
        if (existing && existing != item)
            CopyValues(*item, *existing);
        // From here on the held item is used if there is one, and the arriving copy served only as
        // a source of values. Placing the copy instead would give the script two items under one
        // id.
        const std::shared_ptr<SVListItem> placed = existing ? existing : item;
        for (const auto& [boardId, entries] : stream.GetBoardPlacements()) {
            const std::shared_ptr<SVDisplayBoard> target = script->FindBoard(boardId);
            // A placement for a board this copy does not have is passed over; the other boards
            // still get theirs.
            if (!target)
                continue;
            for (const auto& [listed, rect] : entries) {
                if (!listed)
                    continue;
                const SVGenericRect<int> at = rect;
                // An item is moved only if it is linked to this board and the board itself holds
                // it. If either is missing, it is added at the rectangle.
                if (const std::shared_ptr<SVItem> shown = placed->FindLinkedItem(boardId); shown && target->HasItem(placed->GetID()))
                    target->SetItemRect(*shown, at, false);
                else
                    target->AddListItemToBoard(placed, &at);
                // Called after a move and after an addition alike, so the board also learns of
                // values that CopyValues() changed.
                target->DidUpdateItem(*placed, nullptr, false);
            }
        }
    });

    d.Register(kRemoteCommandDisplayBoardAddImage, [self] {
        const Replay r = Current(*self);
        SVEmbeddedImageToText image;
        SVBoardCommandArgs(*r.state.stream).Object(image);
        if (!image.GetImage())
            throw SVCollabCommandRejected("a board command carries an image that does not read");
    });
}
