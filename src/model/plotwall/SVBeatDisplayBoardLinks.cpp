/*
 * Handles the links between beats on the Plotwall: finding, making, removing, laying out,
 * colouring and copying them. A link is a list item whose PeerLinks attribute holds the ids of its
 * two ends, and its card is an SVPeerLinkItem. Searches go through VisitPeerLinksOfItems for
 * groups of items and through PeerLinksJoining for a pair, and the other methods build on these
 * two. Changes to colours and links are guarded by tokens and grouped into undo steps, and
 * DidUpdateItem makes the links follow when one of their ends changes.
 */
#include "model/plotwall/SVBeatDisplayBoard.h"

#include "core/services/app/SVCollabSendHold.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/colors/SVColor.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/boards/streams/SVListItemStream.h"
#include "model/boards/streams/SVListItemsStream.h"
#include "model/plotwall/SVPeerLinkItem.h"
#include "model/plotwall/SVPlotwallActions.h"
#include "model/plotwall/SVPlotwallTokens.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <set>
#include <vector>

namespace a = sv::attributes;
using namespace sv::plotwall;

namespace {

// Gives a copy, so callers can remove ids from it without touching the link; it is empty when the
// attribute is missing.
std::list<SVUUID> EndsOf(const SVListItem& link)
{
    const SVAttributeValue<std::list<SVUUID>>* ends = link.FindAttribute(a::PeerLinks);
    return ends ? ends->GetValue() : std::list<SVUUID>();
}

} // namespace

// Visits links attached to the given items until the visitor returns true. With ids A and B, a
// link from A to C is visited when bothEnds is false and skipped when it is true, while a link
// from A to B is visited either way. A link whose own id is in the group is visited whatever its
// ends are.
void SVBeatDisplayBoard::VisitPeerLinksOfItems(const std::list<SVUUID>& ids,
                                               const std::function<bool(SVPeerLinkItem&)>& visit,
                                               bool bothEnds) const
{
    const std::set<SVUUID> group(ids.begin(), ids.end());
    // The shared pointers keep the links alive even if a visitor takes one off the board.
    std::vector<std::shared_ptr<SVPeerLinkItem>> links;
    for (const auto& [type, entry] : GetItemMap()) {
        if (type != SVItemType::PeerLink)
            continue;
        const std::shared_ptr<SVListItem> item = FindListItem(entry.id);
        auto link = std::dynamic_pointer_cast<SVPeerLinkItem>(item ? item->FindLinkedItem(GetID()) : nullptr);
        if (!link)
            continue;
        const std::list<SVUUID> ends = EndsOf(*item);
        // The emptiness test has to come first, because front() and back() are undefined on an
        // empty list.
        const bool first = !ends.empty() && group.contains(ends.front());
        const bool second = !ends.empty() && group.contains(ends.back());
        if (group.contains(entry.id) || (bothEnds ? first && second : first || second))
            links.push_back(std::move(link));
    }
    // Visited from a copy: a visitor may change the map.
    for (const std::shared_ptr<SVPeerLinkItem>& link : links)
        if (visit(*link))
            return;
}

// Lists the links between two beats, in either direction, or the links of one beat when both ids
// are the same. The first id must belong to a beat-like item with a card, or the result is empty.
std::vector<SVUUID> SVBeatDisplayBoard::PeerLinksJoining(const SVUUID& first, const SVUUID& second) const
{
    std::vector<SVUUID> links;
    if (!FindItem(first) || !IsBeatLike(FindListItem(first)))
        return links;
    // Only the links' layer of the stacking order (which may hold other types of its rank).
    const auto [firstLink, lastLink] = GetItemMap().equal_range(SVItemType::PeerLink);
    for (auto link = firstLink; link != lastLink; ++link) {
        const SVDisplayBoard::Entry& entry = link->second;
        const std::shared_ptr<SVListItem> item = link->first == SVItemType::PeerLink ? FindListItem(entry.id) : nullptr;
        if (!item)
            continue;
        // One end is the beat (any link of it for the same id twice), or the ends are the two.
        std::list<SVUUID> ends = EndsOf(*item);
        // The number of ids removed tells the match. With ends A and B, asking for A and B removes
        // two, which is the 2 expected for a pair; asking for A twice removes one, which is the 1
        // expected for a single beat; asking for A and C also removes one, which is too few for a
        // pair.
        const std::size_t count = ends.size();
        ends.remove(first);
        if (first != second)
            ends.remove(second);
        if (count - ends.size() == (first == second ? 1u : 2u))
            links.push_back(entry.id);
    }
    return links;
}

// Gives the first match if several links join the two beats, whereas RemovePeerLinks takes them
// all.
std::shared_ptr<SVPeerLinkItem> SVBeatDisplayBoard::FindPeerLink(const SVUUID& first, const SVUUID& second) const
{
    const std::vector<SVUUID> links = PeerLinksJoining(first, second);
    return links.empty() ? nullptr : std::dynamic_pointer_cast<SVPeerLinkItem>(FindItem(links.front()));
}

// Returns true if at least one link has gone. MoveItems uses this to choose between taking a link
// away and making a new one.
bool SVBeatDisplayBoard::RemovePeerLinks(const SVUUID& first, const SVUUID& second)
{
    // Collected first and each removed once: a refused token leaves its link, and the walk ends.
    const std::vector<SVUUID> links = PeerLinksJoining(first, second);
    // Tested before the undo scope opens, so a call that finds nothing records no step.
    if (links.empty())
        return false;
    const SVUndoRecordingScope step(this, kUndoRemovePeerLinks);
    SVUUID board = GetID();
    NotifyUndoStep(kUndoBoardOfStep, &board);
    bool removed = false;
    for (const SVUUID& id : links) {
        // Removing an earlier link may already have taken this one off the board.
        if (!HasItem(id))
            continue;
        RemoveItem(id);
        removed = removed || !HasItem(id);
    }
    return removed;
}

// Returns the existing link if the beats are already joined, so that repeated calls do not stack
// up links. No undo step is opened here; MoveItems opens one around the call.
std::shared_ptr<SVPeerLinkItem> SVBeatDisplayBoard::ConnectBeats(const SVUUID& first, const SVUUID& second)
{
    TrackUsageEvent("ConnectBeat");
    if (std::shared_ptr<SVPeerLinkItem> found = FindPeerLink(first, second); found)
        return found;
    SVScript* script = GetPlotwallScript();
    if (!script)
        return nullptr;
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> item = script->CreateListItem(SVListItemType::PeerLink, status);
    if (!item || status != SVListStatus::Created)
        return nullptr;
    // The ends are stored before the card exists, because the layout further down depends on which
    // beats are joined.
    if (SVAttributeValue<std::list<SVUUID>>* ends = item->FindAttribute(a::PeerLinks))
        ends->SetValue({first, second});
    // Still empty when the token is acquired. The board and the link are put in just before the
    // completion handler runs.
    SVListItemStream stream;
    sv::boards::PasteItemToken token(this, "PasteItem", sv::boards::kPublished, stream);
    if (!token.TryAcquire())
        return nullptr;
    auto link = std::dynamic_pointer_cast<SVPeerLinkItem>(item->GetOrCreateLinkedItem(GetID(), SVItemType::PeerLink, this));
    if (!link)
        return nullptr;
    link->SetRect({});
    const SVListStatus added = script->AddListItem(GetID(), item);
    if (added == SVListStatus::Added || added == SVListStatus::AlreadyThere)
        PushListItemToBack(item->GetID());
    // Laid out only after the rectangle was cleared and the item added to the board; the old
    // layout is dropped first so that it is worked out afresh.
    link->InvalidateLayout();
    link->UpdateLayout();
    // shared_from_this requires that a shared_ptr already owns the board.
    stream.SetBoard(std::static_pointer_cast<SVDisplayBoard>(shared_from_this()));
    stream.SetListItem(item);
    token.RunCompletionHandler();
    return link;
}

// Moves the attached links along with an item before passing the update on. The recursion is one
// level deep, because a link's own update skips this branch.
void SVBeatDisplayBoard::DidUpdateItem(const SVListItem& item, const SVGenericRect<int>* rect, bool)
{
    SVScript* script = GetPlotwallScript();
    if (!script || !script->IsScriptLoaded())
        return;
    if (item.GetType() != SVListItemType::PeerLink) {
        VisitPeerLinksOfItems({item.GetID()}, [this](SVPeerLinkItem& link) {
            // Read before the new layout, so that the link's update can report the area it used to
            // cover.
            const SVGenericRect<int> before = link.GetRect();
            link.InvalidateLayout();
            link.UpdateLayout();
            if (SVListItem* own = link.GetListItem())
                DidUpdateItem(*own, &before, false);
            return false;
        }, false);
    }
    SVDisplayBoard::DidUpdateItem(item, rect, false);
}

// Gives the colour the group's links share. An invalid colour means that there is no single one:
// no links were found, or two of them differ, as with red, red, blue, where the visit stops at
// blue.
SVColor SVBeatDisplayBoard::GetConnectionColorForPeerLinksInGroup(const std::list<SVUUID>& ids) const
{
    SVColor result = SVColor::InvalidColor();
    VisitPeerLinksOfItems(ids, [&result](SVPeerLinkItem& link) {
        const SVAttributeValue<SVColor>* colour = link.GetListItem() ? link.GetListItem()->FindAttribute(a::Color) : nullptr;
        const SVColor own = colour ? colour->GetValue() : SVColor::InvalidColor();
        if (!result.IsValid()) {
            result = own;
            return false;
        }
        if (own != result) {
            result = SVColor::InvalidColor();
            return true;
        }
        // For one item the links at either end count; for several, only links that run inside the
        // group.
        return false;
    }, ids.size() > 1);
    return result;
}

void SVBeatDisplayBoard::SetConnectionColor(const SVColor& colour, const IDs& ids)
{
    const std::list<SVUUID> group(ids.begin(), ids.end());
    // If the links already share this colour, no undo step is recorded.
    if (!group.empty() && GetConnectionColorForPeerLinksInGroup(group) == colour)
        return;
    const SVUndoRecordingScope step(this, kUndoPeerLinkColor);
    SVUUID board = GetID();
    NotifyUndoStep(kUndoBoardOfStep, &board);
    // The ids are gathered first, so the undo step learns which links are concerned before a
    // colour changes.
    std::list<SVUUID> links;
    VisitPeerLinksOfItems(group, [&links](SVPeerLinkItem& link) {
        links.push_back(link.GetListItemID());
        return false;
    }, group.size() > 1);
    NotifyUndoStep(kUndoPeerLinksOfStep, &links);
    std::set<SVUUID> handled;
    for (const SVUUID& id : links) {
        if (!handled.insert(id).second)
            continue;
        const std::shared_ptr<SVListItem> item = FindListItem(id);
        if (!item)
            continue;
        sv::plotwall::ColorToken token(this, "SetListItemColor", sv::boards::kPublished, id, colour);
        // A refusal skips this link only; the others are still coloured.
        if (!token.TryAcquire())
            continue;
        if (SVAttributeValue<SVColor>* held = item->FindAttribute(a::Color))
            held->SetValue(colour);
        DidUpdateItem(*item, nullptr, false);
    }
}

void SVBeatDisplayBoard::GetSelectionConnectionColor(SVColor& colour)
{
    const IDs& selected = GetSelectedItemIDs(true);
    // With nothing selected, the caller's colour stays as it was.
    if (!selected.empty())
        colour = GetConnectionColorForPeerLinksInGroup(std::list<SVUUID>(selected.begin(), selected.end()));
}

void SVBeatDisplayBoard::SetSelectionColor(const SVColor& colour)
{
    TrackUsageEvent("ChangeBeatColor");
    // Declared before the undo step and therefore destroyed after it, so the step closes while the
    // hold is still in place.
    const SVCollabSendHold hold;
    std::unique_ptr<SVUndoRecordingScope> step;
    const IDs selected = GetSelectedItemIDs(true);
    for (const SVUUID& id : selected) {
        if (!FindListItem(id))
            continue;
        // Opened at the first item that is really found, so a selection without list items records
        // nothing. That first item also decides whether the step is named for a link or a beat.
        if (!step) {
            const std::shared_ptr<SVItem> shown = FindItem(id);
            const bool link = shown && shown->GetItemType() == SVItemType::PeerLink;
            step = std::make_unique<SVUndoRecordingScope>(this, link ? kUndoPeerLinkColor : kUndoBeatColor);
        }
        // Passing false keeps SetItemColor from opening a step of its own, so the whole selection
        // shares one.
        SetItemColor(id, colour, false);
    }
}

void SVBeatDisplayBoard::SetItemColor(const SVUUID& given, const SVColor& colour, bool recordUndo)
{
    SVUUID id = given;
    const std::shared_ptr<SVListItem> item = FindListItem(id);
    if (!item)
        return;
    sv::plotwall::ColorToken token(this, "SetListItemColor", sv::boards::kPublished, id, colour);
    // Acquired before the undo scope is made, so a refusal leaves no empty step.
    if (!token.TryAcquire())
        return;
    std::unique_ptr<SVUndoRecordingScope> step;
    if (recordUndo) {
        const std::shared_ptr<SVItem> shown = FindItem(id);
        const bool link = shown && shown->GetItemType() == SVItemType::PeerLink;
        step = std::make_unique<SVUndoRecordingScope>(this, link ? kUndoPeerLinkColor : kUndoBeatColor);
    }
    // Sent even when recordUndo is false, since the caller, such as SetSelectionColor, then has
    // the step open.
    SVUUID board = GetID();
    NotifyUndoStep(kUndoBoardOfStep, &board);
    NotifyUndoStep(kUndoItemOfStep, &id);
    if (SVAttributeValue<SVColor>* held = item->FindAttribute(a::Color))
        held->SetValue(colour);
}

// Adds the links that belong to the selection. With A and B selected, a link between them is
// copied, but a link from A to an unselected C is not, unless the link itself is selected.
void SVBeatDisplayBoard::CopyImp(SVListItemsStream& stream)
{
    const IDs& selected = GetSelectedItemIDs(true);
    VisitPeerLinksOfItems(std::list<SVUUID>(selected.begin(), selected.end()), [this, &stream](SVPeerLinkItem& link) {
        const std::shared_ptr<SVListItem> item = FindListItem(link.GetListItemID());
        auto& items = stream.GetItems();
        // A selected link may already be in the stream, so it is not put in twice.
        if (item && std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
        return false;
    }, true);
}
