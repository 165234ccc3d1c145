#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/services/attributes/SVAttributeKey.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "core/streams/data/SVStructuredStream.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class SVDisplayBoard;
class SVListItem;

// One list item as bytes ("lCPY"): its id, its type, the attributes it has, its rectangle on
// every board that shows it and which attributes each board's item shows, in thirteen numbered
// sections (always all written; those with nothing to say are empty). The bytes come from the
// clipboard of any program and from peers: every count and length is checked against the bytes
// of its section ("Corrupted file" otherwise), strings are UTF-8 and capped, doubles that are not
// finite read as unset (-1), caps other than "None" and "Arrow" read as "None", colour channels
// are clamped, rectangles with a far edge before the near one or beyond ±10^7 are refused, list
// kinds other than the boards' are dropped, and a type without a store makes no item.
//
// Reading with a live board that has a script makes a new list item (or fills the one given) and
// fills the tables of where it goes; the item joins no list: the "bCPY" stream's post step puts it
// on its boards. Ids: the id the item had is mapped to the id of the item made, in the read's id
// map; a given map (a peer's) fixes the new ids, each value taken only when it is a fresh id.
class SVListItemStream : public SVStructuredStream {
public:
    enum Section : std::int32_t {
        kId = 0,
        kType = 1,
        kTitle = 2,
        kPageGoal = 3,
        kColor = 5,
        kContent = 6,
        kBoardRects = 7,
        kPeerLinks = 10,
        kFrontCap = 11,
        kEndCap = 12,
        kGoalLength = 13,
        kStyleID = 14,
        kBoardAttributes = 15,
    };
    using IdMap = std::map<SVUUID, SVUUID>;
    using KeySet = std::unordered_set<const SVKeyBase*, SVKeyBaseHash>;
    using Bounds = std::map<SVUUID, SVGenericRect<int>>;
    using Placements = std::map<SVUUID, std::vector<std::pair<std::shared_ptr<SVListItem>, SVGenericRect<int>>>>;
    using ShownAttributes = std::map<SVUUID, std::vector<std::pair<std::shared_ptr<SVListItem>, KeySet>>>;

    // Strings longer than this are cut (at a character).
    static constexpr std::size_t kMaxStringBytes = 64 * 1024;
    // Coordinates beyond this refuse their rectangle.
    static constexpr int kMaxCoordinate = 10'000'000;

    // The read's id map (from the ids in the bytes to the ids of the items made) and a given one
    // that fixes the new ids; either may be null.
    explicit SVListItemStream(IdMap* readMap = nullptr, const IdMap* givenMap = nullptr);
    ~SVListItemStream() override;

    void SetBoard(const std::shared_ptr<SVDisplayBoard>& board) { mBoard = board; }
    std::shared_ptr<SVDisplayBoard> GetBoard() const { return mBoard.lock(); }
    void SetListItem(std::shared_ptr<SVListItem> item) { mItem = std::move(item); }
    const std::shared_ptr<SVListItem>& GetListItem() const { return mItem; }
    const SVUUID& GetStreamId() const { return mStreamId; }
    const Bounds& GetBoardBounds() const { return mBounds; }
    const Placements& GetBoardPlacements() const { return mPlacements; }
    const ShownAttributes& GetBoardShownAttributes() const { return mShown; }

    std::list<ReadFunctor> GetReadFunctors() override;
    std::list<WriteFunctor> GetWriteFunctors() const override;

    // The checked forms of the values a reader of these sections takes (also for the readers that
    // turn the same bytes into text).
    static std::string ReadText(SVIStream& stream);
    static SVGenericRect<int> CheckedRect(SVIStream& stream, bool& valid);
    static SVColor ReadColor(SVIStream& stream);

private:
    void ReadType(SVIStream& stream);
    void ReadPeerLinks(SVIStream& stream);
    void ReadBoardRects(SVIStream& stream);
    void ReadBoardAttributes(SVIStream& stream);
    // The board of the list of that kind in the reading script; nil for none or a kind no board has.
    SVUUID BoardOfKind(std::int32_t kind) const;
    SVUUID MapLinkEnd(const SVUUID& id) const;
    // The id the new item takes: the given map's value when it is fresh, else a new one.
    SVUUID NewItemId(const SVUUID& current) const;

    std::weak_ptr<SVDisplayBoard> mBoard;
    std::shared_ptr<SVListItem> mItem;
    Bounds mBounds;
    Placements mPlacements;
    ShownAttributes mShown;
    SVUUID mStreamId = SVUUID::Nil();
    // Whether the read made the item (else it fills the one given).
    bool mMade = false;
    IdMap* mReadMap;
    const IdMap* mGivenMap;
};

namespace sv::boards {

// "PasteItem": one list item, as its stream (written as a nested object when the token is).
using PasteItemToken = SVSubscriberDelegateToken<SVDisplayBoard, const SVListItemStream&>;

} // namespace sv::boards
