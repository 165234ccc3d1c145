#pragma once

#include "model/boards/streams/SVListItemStream.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

// Several list items as bytes ("bCPY"): the item count, the items as complete "lCPY" frames (the
// last item of the list first) and a closing "Post" whose reading places the items on their
// boards. Which of the three sections a stream has is chosen at construction; the factory makes
// the stream of each item (and so decides what reading an item does).
//
// Reading is checked like the items' own: the count must fit the bytes of the items section, and
// nothing outside the new items changes before the whole frame has been read. Then the board's
// selection is cleared (one undo step) and, with "Post", every item is put on each board it had a
// rectangle on, in the order read, pushed to the front and selected: on a board of the reading
// script with the bounds of the first copied item centred in the visible part of its display
// area, or moved by the offset given for that board (a peer repeats the sender's placement).
// Each read keeps its own id map, from the ids in the bytes to the ids of the items made.
class SVListItemsStream : public SVStructuredStream {
public:
    enum SVListItemsStreamAttributes : std::int32_t { ItemCount = 0, Items = 1, Post = 2 };
    using Factory = std::function<std::shared_ptr<SVListItemStream>(const std::shared_ptr<SVListItem>& item)>;
    using Offsets = std::map<SVUUID, SVGenericPoint<int>>;

    // Without a factory, each item is a plain SVListItemStream on the stream's board, with the
    // read's id map and the given one.
    explicit SVListItemsStream(std::vector<SVListItemsStreamAttributes> sections = {ItemCount, Items, Post},
                               Factory factory = nullptr);
    ~SVListItemsStream() override;

    void SetBoard(const std::shared_ptr<SVDisplayBoard>& board) { mBoard = board; }
    std::shared_ptr<SVDisplayBoard> GetBoard() const { return mBoard.lock(); }
    std::vector<std::shared_ptr<SVListItem>>& GetItems() { return mItems; }
    int GetCount() const { return mCount; }

    // The ids a peer's paste gave its items, and the offsets it placed them by, per board.
    void SetGivenIdMap(const SVListItemStream::IdMap* map) { mGivenMap = map; }
    void SetGivenOffsets(Offsets offsets) { mGivenOffsets = std::move(offsets); }
    // After a read: the read's id map, and the offset the items of each board were moved by.
    SVListItemStream::IdMap& GetIdMap() { return mIdMap; }
    const Offsets& GetAppliedOffsets() const { return mAppliedOffsets; }
    // The merged tables of the items read.
    const SVListItemStream::Bounds& GetBoardBounds() const { return mBounds; }
    const SVListItemStream::Placements& GetBoardPlacements() const { return mPlacements; }

    void Read(SVIStream& stream) override;
    std::list<ReadFunctor> GetReadFunctors() override { return mReaders; }
    std::list<WriteFunctor> GetWriteFunctors() const override { return mWriters; }

    // The paste's own placement: the offset that moves the bounds to the middle of the visible
    // part of the board's display area (the display area itself when the view shows none of it).
    static SVGenericPoint<int> CentreOffset(SVDisplayBoard& board, const SVGenericRect<int>& bounds);

private:
    std::shared_ptr<SVListItemStream> MakeItemStream(const std::shared_ptr<SVListItem>& item);
    void ReadItems(SVIStream& stream);
    void Merge(const SVListItemStream& item);
    void PlaceItems();
    SVGenericPoint<int> OffsetFor(const SVUUID& boardId, SVDisplayBoard& board, const SVGenericRect<int>& bounds);

    int mCount = 0;
    std::vector<std::shared_ptr<SVListItem>> mItems;
    std::weak_ptr<SVDisplayBoard> mBoard;
    SVListItemStream::Bounds mBounds;
    SVListItemStream::Placements mPlacements;
    SVListItemStream::ShownAttributes mShown;
    // The boards in the order their first item was read.
    std::vector<SVUUID> mBoardOrder;
    std::list<ReadFunctor> mReaders;
    std::list<WriteFunctor> mWriters;
    Factory mFactory;
    SVListItemStream::IdMap mIdMap;
    const SVListItemStream::IdMap* mGivenMap = nullptr;
    Offsets mGivenOffsets;
    Offsets mAppliedOffsets;
    bool mItemsRead = false;
    bool mPostRead = false;
};
