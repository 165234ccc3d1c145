/*
 * Puts new beats, structure points and image beats on the Plotwall, and links or unlinks its
 * items. The kinds of new item share InsertItem, which chooses the place and remembers the id. The
 * commands that make several edits open an undo scope before the first of them, so that all fall
 * into one step. Where a token guards a change, a refusal either keeps the change from being made
 * or has it taken back.
 */
#include "model/boards/commands/SVInsertBeatCommand.h"

#include "core/services/app/SVCollabSendHold.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/commands/SVBoardCommandTokens.h"
#include "model/boards/commands/SVImageChoice.h"
#include "model/boards/streams/SVListItemStream.h"
#include "model/commands/SVInsertImageCommand.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/plotwall/SVPeerLinkItem.h"
#include "model/scrap/SVSPScrapText.h"

#include <list>

namespace a = sv::attributes;

namespace {

constexpr int kNewBeatStep = 1051;
constexpr int kConnectStep = 1054;
constexpr int kDisconnectStep = 1055;
constexpr int kDisconnectCommand = 50100;

// Any kind other than a structure point or a link becomes a beat.
SVListItemType ListTypeOf(SVItemType kind)
{
    return kind == SVItemType::StructurePoint ? SVListItemType::StructurePoint
           : kind == SVItemType::PeerLink     ? SVListItemType::PeerLink
                                              : SVListItemType::Beat;
}

} // namespace

// Remembers the result in mNewItemID, overwriting that of an earlier call; without a Plotwall it
// returns before touching it.
SVUUID SVInsertBeatCommand::InsertItem()
{
    SVBeatDisplayBoard* board = GetPlotwall();
    if (!board)
        return SVUUID::Nil();
    SVGenericPoint<int> point{5, 5};
    const SVDisplayBoard::IDs& selected = board->GetSelectedItemIDs(true);
    if (!selected.empty()) {
        if (const std::shared_ptr<SVItem> first = board->FindItem(selected.front())) {
            const SVGenericRect<int> rect = first->GetRect();
            // An item at (40, 100) with a height of 60 puts the new one at (40, 165). If the
            // selected id has no item on the board, the point stays (5, 5).
            point = {rect.x, rect.y + rect.height + 5};
        }
    }
    mNewItemID = board->AddNewItemAt(point, ListTypeOf(mItemKind));
    return mNewItemID;
}

// True says that there was a Plotwall to work on; whether an item was made is told by
// GetNewItemID.
bool SVInsertBeatCommand::Execute()
{
    if (!GetPlotwall())
        return false;
    InsertItem();
    return true;
}

bool SVInsertBeatCommand::Update(SVCommandUIObject& uiObject)
{
    const bool enabled = GetPlotwall() != nullptr;
    uiObject.SetEnabled(enabled);
    return enabled;
}

// Makes the beat first, because the image is inserted into the text of the beat's own content. The
// dialog therefore runs with the beat already on the board, and a failure after that has to remove
// it.
bool SVInsertImageBeatCommand::Execute()
{
    SVBeatDisplayBoard* board = GetPlotwall();
    SVBoardScript* script = board ? board->GetScript() : nullptr;
    if (!script)
        return false;
    // Declared before the undo scope, so it is destroyed after it: the step is closed before the
    // held edits are let go.
    const SVCollabSendHold hold;
    const SVUndoRecordingScope step(&script->GetBoardUndoOwner(), kNewBeatStep);
    const SVUUID id = InsertItem();
    const std::shared_ptr<SVListItem> item = id.is_nil() ? nullptr : board->FindListItem(id);
    const auto* content = item ? item->FindAttribute(a::Content) : nullptr;
    const std::shared_ptr<SVGalleyText> text =
        content && content->GetValue() ? content->GetValue()->GetSharedText() : nullptr;
    if (!text)
        return false;
    const std::optional<SVFileSpec> file = sv::boards::ChooseImageFile();
    if (!file || !SVInsertImageCommand(text, *file).Execute()) {
        board->RemoveItem(id);
        return false;
    }
    // The board is told of the new content before the content is offered for publishing; a refused
    // token then removes the whole beat, image included.
    board->DidUpdateItem(*item, nullptr, false);
    sv::boards::ListItemContentToken token(board, "SetListItemScrap", sv::boards::kPublished, id, a::Content.GetName(),
                                           *content->GetValue());
    if (!token.TryAcquire()) {
        board->RemoveItem(id);
        return false;
    }
    return true;
}

// Checks for the Plotwall on behalf of Connect and Disconnect, which use the board pointer without
// testing it.
bool SVInsertConnectorCommand::Execute()
{
    if (!GetPlotwall())
        return false;
    if (mCommandID == kDisconnectCommand)
        return Disconnect();
    if (mCommandID >= 50110 && mCommandID <= 50113)
        return Connect();
    return false;
}

// Builds a star, not a chain: ids A, B and C give the links A-B and A-C, but none between B and C.
// Ids set through GetItemIDs take the place of the selection, and fewer than two ids are a success
// that links nothing.
bool SVInsertConnectorCommand::Connect()
{
    SVBeatDisplayBoard* board = GetPlotwall();
    SVBoardScript* script = board->GetScript();
    if (!script)
        return false;
    const SVUndoRecordingScope step(&script->GetBoardUndoOwner(), kConnectStep);
    std::deque<SVUUID> ids = mItemIDs;
    if (ids.empty()) {
        // In the order they were selected: the first selected is linked with each of the others.
        const SVDisplayBoard::IDs& selected = board->GetSelectedItemIDs(true);
        ids.assign(selected.rbegin(), selected.rend());
    }
    if (ids.size() < 2)
        return true;
    // 50113 sets both flags and 50110 neither, which leaves a plain line.
    const bool front = mCommandID == 50111 || mCommandID == 50113;
    const bool end = mCommandID == 50112 || mCommandID == 50113;
    const SVUUID anchor = ids.front();
    for (std::size_t i = 1; i < ids.size(); ++i) {
        SVListItemStream stream;
        sv::boards::PasteItemToken token(board, "PasteItem", sv::boards::kPublished, stream);
        // Asked before the link is made, so a refusal leaves this pair unlinked and the loop goes
        // on with the next.
        if (!token.TryAcquire())
            continue;
        const std::shared_ptr<SVPeerLinkItem> link = board->ConnectBeats(anchor, ids[i]);
        SVListItem* own = link ? link->GetListItem() : nullptr;
        if (!own)
            continue;
        link->SetFrontCap(front ? a::kCapArrow : a::kCapNone);
        link->SetEndCap(end ? a::kCapArrow : a::kCapNone);
        // The stream was empty when the token was made. It must hold the board and the finished
        // link, caps included, before the completion handler runs.
        stream.SetBoard(std::static_pointer_cast<SVDisplayBoard>(board->shared_from_this()));
        stream.SetListItem(script->FindListItem(own->GetID()));
        token.RunCompletionHandler();
        board->DidUpdateItem(*own, nullptr, false);
    }
    return true;
}

// Works from the most specific case to the widest. Passing the same id twice to RemovePeerLinks
// asks for every link of that item, while two different ids ask for the links between them.
bool SVInsertConnectorCommand::Disconnect()
{
    SVBeatDisplayBoard* board = GetPlotwall();
    SVBoardScript* script = board->GetScript();
    if (!script)
        return false;
    const SVUndoRecordingScope step(&script->GetBoardUndoOwner(), kDisconnectStep);
    const SVDisplayBoard::IDs& selected = board->GetSelectedItemIDs(true);
    // A copy, so the loops below do not depend on the board's selection while links are being
    // removed.
    std::vector<SVUUID> ids(selected.begin(), selected.end());
    if (ids.empty() && mTarget)
        ids.push_back(mTarget->GetID());
    if (ids.size() == 1) {
        const std::shared_ptr<SVListItem> item = board->FindListItem(ids.front());
        if (item && item->GetType() == SVListItemType::PeerLink)
            board->RemoveItem(ids.front());
        else
            board->RemovePeerLinks(ids.front(), ids.front());
        return true;
    }
    // Three ids are tried as the pairs 0-1, 0-2 and 1-2. The call stands to the left of || on
    // purpose: the other way round, the first success would skip the removal for all later pairs.
    bool joined = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            joined = board->RemovePeerLinks(ids[i], ids[j]) || joined;
    }
    if (!joined) {
        for (const SVUUID& id : ids)
            board->RemovePeerLinks(id, id);
    }
    return true;
}

// Goes by the selection alone, not by the target or the ids set for linking. Linking needs two
// selected items, removing needs a link that the selection reaches, and for any other id the entry
// is left untouched.
bool SVInsertConnectorCommand::Update(SVCommandUIObject& uiObject)
{
    SVBeatDisplayBoard* board = GetPlotwall();
    if (!board) {
        uiObject.SetEnabled(false);
        return false;
    }
    const SVDisplayBoard::IDs& selected = board->GetSelectedItemIDs(true);
    if (mCommandID >= 50110 && mCommandID <= 50113) {
        uiObject.SetEnabled(selected.size() > 1);
        return selected.size() > 1;
    }
    if (mCommandID != kDisconnectCommand)
        return false;
    bool touched = false;
    board->VisitPeerLinksOfItems(std::list<SVUUID>(selected.begin(), selected.end()), [&touched](SVPeerLinkItem&) {
        touched = true;
        return true;
    }, false);
    uiObject.SetEnabled(touched);
    return touched;
}
