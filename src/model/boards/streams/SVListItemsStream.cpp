/*
 * Copies and pastes a group of list items as a sequence of SVListItemStream frames, with the
 * sections chosen by the caller. Reading has two phases: the section readers make the items and
 * Merge collects their placements per board, then Read clears the selection and PlaceItems puts
 * the items on their boards. Placement needs the post section as well as a live board with a
 * script; without them the items are made but join no board. One id map is shared by the default
 * item streams of a read.
 */
#include "model/boards/streams/SVListItemsStream.h"

#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t kItemsTag = 0x62435059; // "bCPY"
// The smallest "lCPY" frame: its tag and its body length.
constexpr int kFrameHeaderBytes = 8;
constexpr int kUndoPaste = 1051;

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int ToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

SVListItemsStream::SVListItemsStream(std::vector<SVListItemsStreamAttributes> sections, Factory factory)
    : mFactory(std::move(factory))
{
    SetStructureVersion(static_cast<std::int32_t>(kItemsTag));
    // Readers and writers are added in the caller's order. ItemCount has to come before Items,
    // because ReadItems relies on mCount. The lambdas hold this, so they are valid only for this
    // very object.
    for (const SVListItemsStreamAttributes section : sections) {
        switch (section) {
        case ItemCount:
            mReaders.emplace_back(ItemCount, [this](SVIStream& s) { s.ReadInt(mCount); });
            mWriters.emplace_back(ItemCount, [this](SVOStream& s) { s.WriteInt(static_cast<int>(mItems.size())); });
            break;
        case Items:
            mReaders.emplace_back(Items, [this](SVIStream& s) { ReadItems(s); });
            mWriters.emplace_back(Items, [this](SVOStream& s) {
                // Written last to first because pasting pushes each item to the front as it comes.
                // Items A, B are written B, A, and A, pushed last, ends up in front again.
                for (auto item = mItems.rbegin(); item != mItems.rend(); ++item)
                    MakeItemStream(*item)->Write(s);
            });
            break;
        case Post:
            mReaders.emplace_back(Post, [this](SVIStream& s) {
                // The marker's text is not compared; reading the section is what sets the flag.
                std::string marker;
                s.ReadString(marker);
                mPostRead = true;
            });
            mWriters.emplace_back(Post, [](SVOStream& s) { s.WriteString("Post"); });
            break;
        }
    }
}

SVListItemsStream::~SVListItemsStream() = default;

// The factory may decline by returning null, and the default stream is then used. A stream from
// the factory is taken as it is, so its board, item and maps are the factory's concern.
std::shared_ptr<SVListItemStream> SVListItemsStream::MakeItemStream(const std::shared_ptr<SVListItem>& item)
{
    std::shared_ptr<SVListItemStream> stream;
    if (mFactory)
        stream = mFactory(item);
    if (!stream) {
        stream = std::make_shared<SVListItemStream>(&mIdMap, mGivenMap);
        stream->SetBoard(GetBoard());
        stream->SetListItem(item);
    }
    return stream;
}

void SVListItemsStream::ReadItems(SVIStream& stream)
{
    // With 80 bytes left at most 10 frames fit, so a larger count is refused before any item is
    // made.
    if (mCount < 0 || mCount > stream.GetBytesLeft() / kFrameHeaderBytes)
        sv::ThrowCorruptedFile();
    mItemsRead = true;
    for (int i = 0; i < mCount && stream.CanRead(); ++i) {
        const std::shared_ptr<SVListItemStream> item = MakeItemStream(nullptr);
        // The position is the only sign of whether a frame was taken. Stopping when it has not
        // moved also avoids repeating the same failed read for the rest of the count.
        const int before = stream.GetPosition();
        item->Read(stream);
        // A frame of another kind is not read: the items end there.
        if (stream.GetPosition() == before)
            break;
        Merge(*item);
    }
}

void SVListItemsStream::Merge(const SVListItemStream& item)
{
    for (const auto& [board, rect] : item.GetBoardBounds()) {
        // Boards are listed once, in the order they first appear, and PlaceItems visits them in
        // that order.
        if (!mBounds.contains(board))
            mBoardOrder.push_back(board);
        mBounds[board] = rect;
    }
    for (const auto& [board, placed] : item.GetBoardPlacements()) {
        auto& list = mPlacements[board];
        list.insert(list.end(), placed.begin(), placed.end());
    }
    for (const auto& [board, shown] : item.GetBoardShownAttributes()) {
        auto& list = mShown[board];
        list.insert(list.end(), shown.begin(), shown.end());
    }
}

void SVListItemsStream::Read(SVIStream& stream)
{
    SVStructuredStream::Read(stream);
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    if (!board)
        return;
    // The old selection goes before placing, so that afterwards the pasted items are what is
    // selected.
    if (mItemsRead) {
        const SVUndoRecordingScope step(board.get(), kUndoPaste);
        board->UnSelectAll();
    }
    // PlaceItems uses the board and its script without checking them, so both must be known to
    // exist here.
    if (mPostRead && board->GetScript())
        PlaceItems();
}

SVGenericPoint<int> SVListItemsStream::OffsetFor(const SVUUID& boardId, SVDisplayBoard& board,
                                                 const SVGenericRect<int>& bounds)
{
    // An offset given for the board wins over centring, which lets a caller fix where the items
    // land.
    if (const auto given = mGivenOffsets.find(boardId); given != mGivenOffsets.end())
        return given->second;
    return CentreOffset(board, bounds);
}

SVGenericPoint<int> SVListItemsStream::CentreOffset(SVDisplayBoard& board, const SVGenericRect<int>& bounds)
{
    const SVGenericRect<int> visible = board.GetActiveVisibleArea();
    // The sums are done in 64 bits so that extreme coordinates cannot overflow before ToInt limits
    // the result.
    const SVGenericRect<int>& area = board.GetDisplayArea();
    // The visible part of the display area (the area itself when they do not meet).
    const std::int64_t left = std::max<std::int64_t>(visible.x, area.x);
    const std::int64_t top = std::max<std::int64_t>(visible.y, area.y);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{visible.x} + visible.width, std::int64_t{area.x} + area.width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{visible.y} + visible.height, std::int64_t{area.y} + area.height);
    std::int64_t tx = area.x, ty = area.y, tw = area.width, th = area.height;
    if (right > left && bottom > top) {
        tx = left;
        ty = top;
        tw = right - left;
        th = bottom - top;
    }
    // Moves the centre of the bounds to the centre of the target. For a target at 0, 0 of 800 by
    // 600 and bounds at 100, 100 of 200 by 100, dx is 400 - 100 - 100 = 200 and dy is 300 - 100 -
    // 50 = 150.
    const std::int64_t dx = tx + tw / 2 - bounds.x - std::int64_t{bounds.width} / 2;
    const std::int64_t dy = ty + th / 2 - bounds.y - std::int64_t{bounds.height} / 2;
    return {ToInt(dx), ToInt(dy)};
}

void SVListItemsStream::PlaceItems()
{
    SVBoardScript* script = GetBoard()->GetScript();
    const SVNotificationScope quiet;
    for (const SVUUID& boardId : mBoardOrder) {
        const std::shared_ptr<SVDisplayBoard> target = script->FindBoard(boardId);
        if (!target)
            continue;
        // One offset serves the whole board, so the items keep their positions relative to each
        // other. It is also recorded in mAppliedOffsets.
        const SVGenericPoint<int> offset = OffsetFor(boardId, *target, mBounds[boardId]);
        mAppliedOffsets[boardId] = offset;
        // Every item put on the board and to the front first, then each selected in the same
        // order: the selection is followed step by step instead of made again at each item.
        std::vector<SVUUID> placed;
        for (const auto& [item, rect] : mPlacements[boardId]) {
            const SVListStatus status = script->AddListItem(boardId, item);
            // An item already in the list is still placed; any other status skips it for this
            // board alone.
            if (status != SVListStatus::Added && status != SVListStatus::AlreadyThere)
                continue;
            const SVGenericRect<int> moved{ToInt(std::int64_t{rect.x} + offset.x), ToInt(std::int64_t{rect.y} + offset.y),
                                           rect.width, rect.height};
            const std::shared_ptr<SVItem> shown = target->AddListItemToBoard(item, &moved);
            if (!shown)
                continue;
            shown->EndEditing();
            target->PushListItemToFront(item->GetID());
            placed.push_back(item->GetID());
        }
        for (const SVUUID& id : placed)
            target->SelectItem(id);
    }
    // Runs after all placing, since an item has a linked item on a board only once it was put
    // there. Items that were not placed are passed over.
    for (const auto& [boardId, shownList] : mShown) {
        const std::shared_ptr<SVDisplayBoard> target = script->FindBoard(boardId);
        if (!target)
            continue;
        for (const auto& [item, keys] : shownList) {
            if (const std::shared_ptr<SVItem> shown = item->FindLinkedItem(boardId)) {
                shown->ReplaceAttributes(keys);
                target->DidUpdateItem(*item, nullptr, false);
            }
        }
    }
}
