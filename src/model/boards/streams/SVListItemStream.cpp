/*
 * Turns one list item into numbered sections and back. Reading depends on order: the id section
 * sets mStreamId, the type section makes or adopts the item and completes the id map, and later
 * sections fill that item or drop their values when there is none. Rectangles and shown attributes
 * are not applied here but gathered per board in mBounds, mPlacements and mShown for the caller.
 * Boards travel as list kinds and are resolved again through the script of the reading board.
 * Writing borrows pointers into the item, so the item must stay alive and unchanged until the
 * write functors have run.
 */
#include "model/boards/streams/SVListItemStream.h"

#include "core/kernel/SVException.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVEncodings.h"
#include "core/text/colors/SVColor.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVListItemValues.h"
#include "model/scrap/SVSPScrapText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr std::uint32_t kItemTag = 0x6C435059; // "lCPY"
constexpr int kRectBytes = 16;
constexpr int kStringHeaderBytes = 4;

using namespace sv::attributes;

// An item the read made is in no list yet, so nobody hears of its values: they are stored
// without a notice (a notice walks every observer of the program). A given item is told.
template <class V>
void SetIfCarried(SVListItem* item, const SVAttributeKey<V>& key, const V& value, bool made)
{
    // The caller's read is evaluated as an argument, so the value has left the stream even when
    // there is no item or the item lacks the attribute; it is then simply dropped.
    if (!item)
        return;
    if (SVAttributeValue<V>* holder = item->FindAttribute(key)) {
        if (made)
            holder->value = value;
        else
            holder->SetValue(value);
    }
}

// Null means the item does not have the attribute, which the write functors turn into an empty
// section. The pointer refers to the item's own storage, not to a copy.
template <class V>
const V* ValueOf(const SVListItem& item, const SVAttributeKey<V>& key)
{
    const SVAttributeValue<V>* holder = item.FindAttribute(key);
    return holder ? &holder->GetValue() : nullptr;
}

// Only NaN and the infinities are replaced by -1; a finite negative such as -7.5 passes through
// unchanged.
double ReadFiniteDouble(SVIStream& stream)
{
    double value = -1.0;
    stream.ReadDouble(value);
    return std::isfinite(value) ? value : -1.0;
}

std::string ReadCap(SVIStream& stream)
{
    const std::string cap = SVListItemStream::ReadText(stream);
    return cap == kCapArrow ? kCapArrow : kCapNone;
}

SVColor ReadChannels(SVIStream& stream)
{
    int channels[3] = {0, 0, 0};
    for (int& channel : channels)
        stream.ReadInt(channel);
    // The no-colour test looks at the raw channels, before the clamp could change them, and needs
    // all three to match. Otherwise each channel is limited by itself: 70000, -5, 300 becomes
    // 65535, 0, 300.
    if (channels[0] == SVColor::kNoColorChannel && channels[1] == SVColor::kNoColorChannel &&
        channels[2] == SVColor::kNoColorChannel)
        return SVColor::NoColor();
    for (int& channel : channels)
        channel = std::clamp(channel, 0, 65535);
    return SVColor(channels[0], channels[1], channels[2]);
}

void WriteColor(SVOStream& stream, const SVColor& color)
{
    stream.WriteInt(color.GetRed());
    stream.WriteInt(color.GetGreen());
    stream.WriteInt(color.GetBlue());
}

// A count of entries of at least the size each that the bytes left can hold.
int ReadCheckedCount(SVIStream& stream, int entryBytes)
{
    // The bytes left are taken after the count itself is read. Dividing them, rather than
    // multiplying the count, keeps a huge count from overflowing: with 100 bytes left and entries
    // of 20, a count of 5 passes and 6 throws.
    int count = 0;
    stream.ReadInt(count);
    if (count < 0 || count > stream.GetBytesLeft() / entryBytes)
        sv::ThrowCorruptedFile();
    return count;
}

} // namespace

// Both maps are borrowed and must outlive the stream. Streams that share one read map see the ids
// of items read before them, which the repeat check and the link mapping use.
SVListItemStream::SVListItemStream(IdMap* readMap, const IdMap* givenMap) : mReadMap(readMap), mGivenMap(givenMap)
{
    SetStructureVersion(static_cast<std::int32_t>(kItemTag));
}

SVListItemStream::~SVListItemStream() = default;

std::string SVListItemStream::ReadText(SVIStream& stream)
{
    std::string text;
    stream.ReadString(text);
    // Invalid text is dropped whole instead of being repaired or cut at the first bad byte.
    if (!sv::IsValidUTF8(text))
        return {};
    text.resize(sv::UTF8PrefixLength(text, kMaxStringBytes));
    return text;
}

SVColor SVListItemStream::ReadColor(SVIStream& stream)
{
    return ReadChannels(stream);
}

SVGenericRect<int> SVListItemStream::CheckedRect(SVIStream& stream, bool& valid)
{
    // Too few bytes is a corrupted file and throws, while bad coordinates merely clear the valid
    // flag. All four edges are consumed in that case, so a caller can skip the rectangle and go on
    // with the next entry.
    if (stream.GetBytesLeft() < kRectBytes)
        sv::ThrowCorruptedFile();
    int edges[4];
    for (int& edge : edges)
        stream.ReadInt(edge);
    // The edges come as left, top, right, bottom, and equal edges are allowed, giving zero width
    // or height. Widening to 64 bits matters because the absolute value of the smallest int does
    // not fit an int. The limit also keeps the subtractions below within 20,000,000.
    valid = edges[2] >= edges[0] && edges[3] >= edges[1] &&
            std::all_of(std::begin(edges), std::end(edges), [](int edge) { return std::abs(std::int64_t{edge}) <= kMaxCoordinate; });
    if (!valid)
        return {};
    // Edges 10, 20, 110, 70 become x 10, y 20, width 100, height 50.
    return {edges[0], edges[1], edges[2] - edges[0], edges[3] - edges[1]};
}

SVUUID SVListItemStream::BoardOfKind(std::int32_t kind) const
{
    // The number comes from the bytes, so its range is checked before it is cast to the enum. No
    // live board, no script and a kind out of range all give nil, which callers treat as an entry
    // to skip.
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    SVBoardScript* script = board ? board->GetScript() : nullptr;
    if (!script || kind < static_cast<std::int32_t>(SVListKind::Plotwall) ||
        kind > static_cast<std::int32_t>(SVListKind::Arcway))
        return SVUUID::Nil();
    return script->GetListUUID(static_cast<SVListKind>(kind));
}

// Returns the item's present id unless the given map names a usable one for mStreamId, so the id
// section must have been read before.
SVUUID SVListItemStream::NewItemId(const SVUUID& current) const
{
    if (!mGivenMap)
        return current;
    const auto given = mGivenMap->find(mStreamId);
    if (given == mGivenMap->end())
        return current;
    const SVUUID& wanted = given->second;
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    SVBoardScript* script = board ? board->GetScript() : nullptr;
    bool repeated = false;
    if (mReadMap) {
        // Looks for another source id that already took the wanted id; the entry of this item
        // itself is left out. Without this check, two source ids given the same value would
        // produce two items with one id.
        for (const auto& [from, to] : *mReadMap)
            repeated = repeated || (to == wanted && from != mStreamId);
    }
    // A nil, repeated or already used id is logged and replaced by the current one, so a bad map
    // entry does not stop the read.
    if (wanted.is_nil() || repeated || (script && script->FindListItem(wanted))) {
        SVErrorHandler().LogError("Pasted board item", "A given id of a pasted item is not fresh; the item gets a new one");
        return current;
    }
    return wanted;
}

void SVListItemStream::ReadType(SVIStream& stream)
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    SVBoardScript* script = board ? board->GetScript() : nullptr;
    if (!script)
        return;
    char byte = 0;
    stream.ReadChar(byte);
    // Going through unsigned char keeps bytes from 128 up positive where char is signed. Values 9
    // to 254 are then folded into 255, so 8 stays 8, 9 becomes 255 and 255 stays as it is.
    int value = static_cast<unsigned char>(byte);
    if (value > 8 && value < 255)
        value = 255;
    const auto type = static_cast<SVListItemType>(value);
    if (!mItem) {
        SVListStatus status = SVListStatus::NotCreated;
        // A type without a store makes no item: the later sections are read and dropped.
        mItem = IsKnownListItemType(type) ? script->CreateListItem(type, status) : nullptr;
        if (!mItem)
            return;
        // From here on values are stored without a notice. An adopted item leaves this false and
        // is told of each value.
        mMade = true;
        mItem->SetID(NewItemId(mItem->GetID()));
    } else if (mGivenMap) {
        mItem->SetID(NewItemId(mItem->GetID()));
    }
    // Fills the entry that the id section opened with nil. When no item is made the function has
    // already returned, so the entry stays nil and MapLinkEnd takes it for unmapped.
    if (mReadMap) {
        if (const auto entry = mReadMap->find(mStreamId); entry != mReadMap->end())
            entry->second = mItem->GetID();
    }
}

// The given map is preferred over the read map, and just one of them is consulted. An id that it
// lacks or maps to nil is returned as read, so a link to an item outside the copied ones keeps its
// target.
SVUUID SVListItemStream::MapLinkEnd(const SVUUID& id) const
{
    const IdMap* map = mGivenMap ? mGivenMap : mReadMap;
    if (!map)
        return id;
    const auto found = map->find(id);
    return found == map->end() || found->second.is_nil() ? id : found->second;
}

void SVListItemStream::ReadPeerLinks(SVIStream& stream)
{
    SVUUID ends[2] = {SVUUID::Nil(), SVUUID::Nil()};
    for (SVUUID& end : ends) {
        if (stream.GetBytesLeft() < kStringHeaderBytes)
            sv::ThrowCorruptedFile();
        std::string text;
        stream.ReadString(text);
        end = SVUUID::Nil();
        // Text that is no id gets a newly generated one, so the link still has two ends, though
        // that end names none of the copied items.
        if (!SVUUID::FromString(text, end))
            end = SVUUID::Generate();
    }
    SVAttributeValue<std::list<SVUUID>>* links = mItem ? mItem->FindAttribute(PeerLinks) : nullptr;
    if (!links)
        return;
    // The ends go around whatever the list holds: an empty list becomes A, B and a list with X
    // becomes A, X, B. The writer takes front and back, so the same two ends come out again. The
    // change is made on a copy and stored once, so an adopted item is told once.
    std::list<SVUUID> copy = links->GetValue();
    copy.push_front(MapLinkEnd(ends[0]));
    copy.push_back(MapLinkEnd(ends[1]));
    SetIfCarried(mItem.get(), PeerLinks, copy, mMade);
}

void SVListItemStream::ReadBoardRects(SVIStream& stream)
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    if (!board || !board->GetScript())
        return;
    // Each entry takes 20 bytes, 4 for the kind and 16 for the rectangle, so a count of 3 needs at
    // least 60 bytes left.
    const int count = ReadCheckedCount(stream, 4 + kRectBytes);
    for (int i = 0; i < count; ++i) {
        int kind = -1;
        stream.ReadInt(kind);
        bool valid = false;
        const SVGenericRect<int> rect = CheckedRect(stream, valid);
        const SVUUID boardId = BoardOfKind(kind);
        // Skipped only after the kind and the rectangle have been read, which leaves the stream at
        // the start of the next entry.
        if (!mItem || !valid || boardId.is_nil())
            continue;
        // The first rectangle for a board starts its bounds and later ones widen them to the
        // union: x 0, y 0, 10 by 10 joined with x 20, y 5, 10 by 10 gives x 0, y 0, 30 by 15. Each
        // rectangle still gets its own placement.
        const auto [entry, added] = mBounds.try_emplace(boardId, rect);
        if (!added) {
            SVGenericRect<int>& bounds = entry->second;
            const int left = std::min(bounds.x, rect.x);
            const int top = std::min(bounds.y, rect.y);
            const int right = std::max(bounds.Right(), rect.Right());
            const int bottom = std::max(bounds.Bottom(), rect.Bottom());
            bounds = {left, top, right - left, bottom - top};
        }
        mPlacements[boardId].emplace_back(mItem, rect);
    }
}

void SVListItemStream::ReadBoardAttributes(SVIStream& stream)
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    if (!board || !board->GetScript() || !mItem)
        return;
    // The smallest entry is 8 bytes: a kind and a name count of zero.
    const int count = ReadCheckedCount(stream, 8);
    for (int i = 0; i < count; ++i) {
        int kind = -1;
        stream.ReadInt(kind);
        const int names = ReadCheckedCount(stream, kStringHeaderBytes);
        // An entry without names adds nothing to mShown, so the board's item keeps the attributes
        // it shows by default.
        if (names == 0)
            continue;
        // Names other than Title and Content are read and ignored. The set can therefore be empty
        // and is still recorded, which differs from an entry with no names at all.
        KeySet keys;
        for (int n = 0; n < names; ++n) {
            if (stream.GetBytesLeft() < kStringHeaderBytes)
                sv::ThrowCorruptedFile();
            const std::string name = ReadText(stream);
            if (name == Title.GetName())
                keys.insert(&Title);
            else if (name == Content.GetName())
                keys.insert(&Content);
        }
        const SVUUID boardId = BoardOfKind(kind);
        if (!boardId.is_nil())
            mShown[boardId].emplace_back(mItem, std::move(keys));
    }
}

// The id must be read before the type, and the type before the rest: ReadType looks up mStreamId,
// and every later section needs the item that it leaves in mItem.
std::list<SVStructuredStream::ReadFunctor> SVListItemStream::GetReadFunctors()
{
    return {
        {kId,
         [this](SVIStream& stream) {
             std::string text;
             stream.ReadString(text);
             mStreamId = SVUUID::Nil();
             if (!SVUUID::FromString(text, mStreamId))
                 mStreamId = SVUUID::Generate();
             // Nil marks an id whose item is not made yet. An id met before keeps its entry, as
             // try_emplace does not overwrite.
             if (mReadMap)
                 mReadMap->try_emplace(mStreamId, SVUUID::Nil());
         }},
        {kType, [this](SVIStream& stream) { ReadType(stream); }},
        {kPageGoal, [this](SVIStream& stream) { SetIfCarried(mItem.get(), PageGoal, ReadFiniteDouble(stream), mMade); }},
        {kGoalLength, [this](SVIStream& stream) { SetIfCarried(mItem.get(), GoalLength, ReadFiniteDouble(stream), mMade); }},
        {kStyleID,
         [this](SVIStream& stream) {
             int style = 0;
             stream.ReadInt(style);
             SetIfCarried(mItem.get(), StyleID, style, mMade);
         }},
        {kColor, [this](SVIStream& stream) { SetIfCarried(mItem.get(), Color, ReadChannels(stream), mMade); }},
        {kBoardRects, [this](SVIStream& stream) { ReadBoardRects(stream); }},
        {kBoardAttributes, [this](SVIStream& stream) { ReadBoardAttributes(stream); }},
        {kTitle, [this](SVIStream& stream) { SetIfCarried(mItem.get(), Title, ReadText(stream), mMade); }},
        {kContent,
         [this](SVIStream& stream) {
             auto scrap = std::make_shared<SVSPScrapText>();
             stream.ReadObject(*scrap);
             SetIfCarried(mItem.get(), Content, scrap, mMade);
         }},
        {kPeerLinks, [this](SVIStream& stream) { ReadPeerLinks(stream); }},
        {kFrontCap, [this](SVIStream& stream) { SetIfCarried(mItem.get(), FrontCap, ReadCap(stream), mMade); }},
        {kEndCap, [this](SVIStream& stream) { SetIfCarried(mItem.get(), EndCap, ReadCap(stream), mMade); }},
    };
}

std::list<SVStructuredStream::WriteFunctor> SVListItemStream::GetWriteFunctors() const
{
    const SVListItem* item = mItem.get();
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    SVBoardScript* script = board ? board->GetScript() : nullptr;
    // Gives an empty function when there is no item or nothing to say. The functors can thus use
    // the item without a null check of their own.
    const auto when = [item](bool has, std::function<void(SVOStream&)> write) {
        return item && has ? std::move(write) : std::function<void(SVOStream&)>();
    };
    const auto* pageGoal = item ? ValueOf(*item, PageGoal) : nullptr;
    const auto* goalLength = item ? ValueOf(*item, GoalLength) : nullptr;
    const auto* style = item ? ValueOf(*item, StyleID) : nullptr;
    const auto* color = item ? ValueOf(*item, Color) : nullptr;
    const auto* title = item ? ValueOf(*item, Title) : nullptr;
    const auto* content = item ? ValueOf(*item, Content) : nullptr;
    const auto* links = item ? ValueOf(*item, PeerLinks) : nullptr;
    const auto* frontCap = item ? ValueOf(*item, FrontCap) : nullptr;
    const auto* endCap = item ? ValueOf(*item, EndCap) : nullptr;
    const auto kindOf = [script](const SVUUID& id) {
        return static_cast<std::int32_t>(script ? script->GetListKind(id) : SVListKind::Unknown);
    };
    // The count of the boards the item is on, then per board its list kind and what the entry
    // writes of the item's board item there (null without one).
    const auto perBoard = [item, kindOf](SVOStream& s, const std::function<void(const SVItem*)>& entry) {
        const std::vector<SVUUID> ids = item->GetLinkedIds();
        s.WriteInt(static_cast<int>(ids.size()));
        for (const SVUUID& id : ids) {
            s.WriteInt(kindOf(id));
            entry(item->FindLinkedItem(id).get());
        }
    };
    return {
        {kId, when(true, [item](SVOStream& s) { s.WriteString(item->GetID().ToString()); })},
        {kType,
         when(true,
              [item](SVOStream& s) {
                  const auto byte = static_cast<unsigned char>(item->GetType());
                  s.WriteBytes(&byte, 1);
              })},
        {kPageGoal, when(pageGoal, [pageGoal](SVOStream& s) { s.WriteDouble(*pageGoal); })},
        {kGoalLength, when(goalLength, [goalLength](SVOStream& s) { s.WriteDouble(*goalLength); })},
        {kStyleID, when(style, [style](SVOStream& s) { s.WriteInt(*style); })},
        {kColor, when(color, [color](SVOStream& s) { WriteColor(s, *color); })},
        {kBoardRects, when(script != nullptr,
                           [perBoard](SVOStream& s) {
                               perBoard(s, [&s](const SVItem* shown) {
                                   s.WriteRect(shown ? shown->GetRect() : SVGenericRect<int>());
                               });
                           })},
        {kBoardAttributes, when(script != nullptr,
                                [perBoard](SVOStream& s) {
                                    perBoard(s, [&s](const SVItem* shown) {
                                        std::vector<std::string> names;
                                        if (shown) {
                                            for (const SVKeyBase* key : shown->GetShownAttributes())
                                                names.push_back(key->GetName());
                                        }
                                        s.WriteStringVector(names);
                                    });
                                })},
        {kTitle, when(title, [title](SVOStream& s) { s.WriteString(*title); })},
        {kContent, when(content && *content, [content](SVOStream& s) { s.WriteObject(**content); })},
        {kPeerLinks, when(links && !links->empty(),
                          [links](SVOStream& s) {
                              // Only the two ends are written, and nothing between them. A list of
                              // one id writes that id twice.
                              s.WriteString(links->front().ToString());
                              s.WriteString(links->back().ToString());
                          })},
        {kFrontCap, when(frontCap, [frontCap](SVOStream& s) { s.WriteString(*frontCap); })},
        {kEndCap, when(endCap, [endCap](SVOStream& s) { s.WriteString(*endCap); })},
    };
}
