#include "model/boards/BoardFixture.h"

#include "core/kernel/SVException.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVListItemValues.h"
#include "model/boards/streams/SVListItemsStream.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "support/boards/ListItemFrames.h"

#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace a = sv::attributes;
using frames::Section;

const std::string kOldId = "0f8e1d2c-3b4a-4596-8778-695a4b3c2d1e";

class ListItemStreamTest : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        view->visibleArea = SVGenericRect<int>{0, 0, 1000, 800};
        board->SetDisplayArea({0, 0, 24000, 10000});
    }
    // The stream of the items, written as the board's copy writes it.
    SVMemObject Write(const std::vector<std::shared_ptr<SVListItem>>& items)
    {
        SVListItemsStream stream;
        stream.SetBoard(board);
        stream.GetItems() = items;
        SVMemObject block;
        SVOStream out(block);
        stream.Write(out);
        block.SetPosition(0);
        return block;
    }
    // Reads the bytes on the board; the read's id map.
    SVListItemStream::IdMap Read(SVMemObject block)
    {
        SVListItemsStream stream;
        stream.SetBoard(board);
        block.SetPosition(0);
        SVIStream in(block);
        stream.Read(in);
        return stream.GetIdMap();
    }
    // The items on the board that were not there before.
    std::vector<std::shared_ptr<SVListItem>> NewItems(const std::set<SVUUID>& before) const
    {
        std::vector<std::shared_ptr<SVListItem>> found;
        for (const SVUUID& id : board->GetItemIDs()) {
            if (!before.contains(id))
                found.push_back(ListItem(id));
        }
        return found;
    }
    std::set<SVUUID> Ids() const
    {
        const std::list<SVUUID> ids = board->GetItemIDs();
        return {ids.begin(), ids.end()};
    }
    // The values of the format's plain attributes the item has, as text.
    static std::string Carried(const SVListItem& item)
    {
        std::string text;
        const auto add = [&text, &item](const auto& key) {
            if (const auto* holder = item.FindAttribute(key)) {
                std::ostringstream value;
                value << holder->GetValue();
                text += key.GetName() + "=" + value.str() + ";";
            }
        };
        add(a::Title);
        add(a::PageGoal);
        add(a::GoalLength);
        add(a::StyleID);
        add(a::FrontCap);
        add(a::EndCap);
        if (const auto* content = item.FindAttribute(a::Content))
            text += "Content=" + content->ToString() + ";";
        return text;
    }
};

template <class V>
void Set(SVListItem& item, const SVAttributeKey<V>& key, const V& value)
{
    if (SVAttributeValue<V>* holder = item.FindAttribute(key))
        holder->SetValue(value);
}

// Every list-item type the script stores, with every value the format carries set, comes back
// with the same values on a new item (the colour's alpha aside), its old id mapped to the new one.
TEST_F(ListItemStreamTest, EveryTypeRoundTripsButTheAlpha)
{
    const SVUUID endA = SVUUID::Generate();
    const SVUUID endB = SVUUID::Generate();
    for (int type = 0; type < kListItemTypeCount; ++type) {
        const SVUUID id = board->AddItem(static_cast<SVListItemType>(type), {100, 100, 240, 100});
        ASSERT_FALSE(id.is_nil()) << type;
        SVListItem& item = *ListItem(id);
        Set(item, a::Title, std::string("Beat ") + std::to_string(type));
        Set(item, a::PageGoal, 3.25);
        Set(item, a::GoalLength, 1.5);
        Set(item, a::StyleID, 7);
        Set(item, a::Color, SVColor(SVColor(1000, 2000, 3000), 0.5f));
        Set(item, a::PeerLinks, std::list<SVUUID>{endA, SVUUID::Generate(), endB});
        Set(item, a::FrontCap, a::kCapArrow);
        Set(item, a::EndCap, a::kCapArrow);
        if (const auto* content = item.FindAttribute(a::Content))
            content->GetValue()->GetText()->InsertString("What happens.", SVRangeSpec(0, 0));

        const std::set<SVUUID> before = Ids();
        const SVListItemStream::IdMap map = Read(Write({ListItem(id)}));
        const std::vector<std::shared_ptr<SVListItem>> copies = NewItems(before);
        ASSERT_EQ(copies.size(), 1u) << type;
        const SVListItem& copy = *copies.front();
        EXPECT_EQ(copy.GetType(), item.GetType());
        EXPECT_NE(copy.GetID(), id);
        ASSERT_TRUE(map.contains(id));
        EXPECT_EQ(map.at(id), copy.GetID());
        if (item.FindAttribute(a::Color)) {
            EXPECT_EQ(copy.FindAttribute(a::Color)->GetValue(), SVColor(1000, 2000, 3000)) << type;
        }
        if (item.FindAttribute(a::PeerLinks)) {
            EXPECT_EQ(copy.FindAttribute(a::PeerLinks)->GetValue(), (std::list<SVUUID>{endA, endB}));
        }
        EXPECT_EQ(Carried(copy), Carried(item)) << type;
        if (item.FindAttribute(a::Content)) {
            EXPECT_NE(Carried(copy).find("Content=What happens."), std::string::npos) << type;
        }
    }
}

// Three items copied in the order A, B, C: A's rectangle is centred in the visible part of the
// display area, B and C keep their offsets from it, A ends in front and all three are selected;
// the first selection of a board is cleared first.
TEST_F(ListItemStreamTest, APasteCentresTheFirstItemAndSelectsThemAll)
{
    const SVUUID a = Beat("a", {100, 100, 200, 100});
    const SVUUID b = Beat("b", {400, 100, 200, 100});
    const SVUUID c = Beat("c", {100, 300, 200, 100});
    board->SelectItem(b);
    const SVMemObject bytes = Write({ListItem(a), ListItem(b), ListItem(c)});
    const std::set<SVUUID> before = Ids();
    const SVListItemStream::IdMap map = Read(bytes);
    ASSERT_EQ(NewItems(before).size(), 3u);
    const auto rect = [this, &map](const SVUUID& id) { return Item(map.at(id)).GetRect(); };
    EXPECT_EQ(rect(a), (SVGenericRect<int>{400, 350, 200, 100}));
    EXPECT_EQ(rect(b), (SVGenericRect<int>{700, 350, 200, 100}));
    EXPECT_EQ(rect(c), (SVGenericRect<int>{400, 550, 200, 100}));
    EXPECT_EQ(board->GetItemIDs().front(), map.at(a));
    std::set<SVUUID> selected;
    for (const SVUUID& id : board->GetSelectedItemIDs(true))
        selected.insert(id);
    EXPECT_EQ(selected, (std::set<SVUUID>{map.at(a), map.at(b), map.at(c)}));
}

// Damaged or foreign bytes: each read raises "Corrupted file" or reads no item; the board and the
// script keep what they had.
TEST_F(ListItemStreamTest, DamagedStreamsChangeNothing)
{
    Beat("a", {0, 0, 240, 100});
    const std::string rect = frames::Rect(10, 10, 250, 110);
    const std::string good = frames::Item(kOldId, 1, 0, rect);
    const struct {
        const char* what;
        std::string bytes;
        bool corrupt;
    } cases[] = {
        {"wrong tag", "bCPZ" + frames::Items({good}).substr(4), false},
        {"negative body", frames::Frame("bCPY", {{0, frames::Int(1)}}, -4), true},
        {"body past the bytes", frames::Frame("bCPY", {{0, frames::Int(1)}}, 400), true},
        {"negative payload", frames::Frame("bCPY", {{0, frames::Int(1), -8}}), true},
        {"payload past the bytes", frames::Frame("bCPY", {{1, good, 4000}}), true},
        {"count past the bytes", frames::Items({good}, 1'000'000), true},
        {"type 8", frames::Items({frames::Item(kOldId, 8, 0, rect)}), false},
        {"type 200", frames::Items({frames::Item(kOldId, 200, 0, rect)}), false},
        {"type 255", frames::Items({frames::Item(kOldId, 255, 0, rect)}), false},
        {"right before left", frames::Items({frames::Item(kOldId, 1, 0, frames::Rect(300, 10, 250, 110))}), false},
        {"beyond ten million", frames::Items({frames::Item(kOldId, 1, 0, frames::Rect(0, 0, 20'000'000, 100))}), false},
        {"list kind 9", frames::Items({frames::Item(kOldId, 1, 9, rect)}), false},
        {"rect count past the bytes",
         frames::Items({frames::Frame("lCPY", {{0, frames::Str(kOldId)}, {1, frames::Byte(1)}, {7, frames::Int(50) + rect}})}),
         true},
        {"truncated scrap", frames::Items({frames::Item(kOldId, 1, 0, rect, {{6, frames::Int(500) + "abc"}})}), true},
        {"peer links with one id", frames::Items({frames::Item(kOldId, 7, 0, rect, {{10, frames::Str(kOldId)}})}), true},
        {"name list past the bytes",
         frames::Items({frames::Item(kOldId, 1, 0, rect, {{15, frames::Int(1) + frames::Int(0) + frames::Int(9000)}})}),
         true},
    };
    for (const auto& row : cases) {
        const std::set<SVUUID> before = Ids();
        const std::size_t listed = board->GetList()->GetCount();
        bool corrupt = false;
        try {
            Read(frames::Block(row.bytes));
        } catch (const SVException& error) {
            corrupt = error.GetMessage() == "Corrupted file";
        }
        EXPECT_EQ(corrupt, row.corrupt) << row.what;
        EXPECT_EQ(Ids(), before) << row.what;
        EXPECT_EQ(board->GetList()->GetCount(), listed) << row.what;
        EXPECT_TRUE(board->GetSelectedItemIDs(true).empty()) << row.what;
    }
}

// Values from outside are made sound as they are read: a double that is not finite is unset, a
// cap is "None" or "Arrow", colour channels stay in range, text is UTF-8 and capped.
TEST_F(ListItemStreamTest, ReadValuesAreMadeSound)
{
    const std::string rect = frames::Rect(10, 10, 250, 110);
    const std::string longTitle = std::string(70'000, 'x') + "\xC3\xA9";
    const struct {
        const char* what;
        std::uint8_t type;
        Section section;
        std::function<bool(const SVListItem&)> check;
    } cases[] = {
        {"NaN page goal", 1, {3, frames::Double(std::nan(""))},
         [](const SVListItem& item) { return item.FindAttribute(a::PageGoal)->GetValue() == -1.0; }},
        {"infinite goal length", 1, {13, frames::Double(INFINITY)},
         [](const SVListItem& item) { return item.FindAttribute(a::GoalLength)->GetValue() == -1.0; }},
        {"unknown cap", 7, {11, frames::Str("Diamond")},
         [](const SVListItem& item) { return item.FindAttribute(a::FrontCap)->GetValue() == a::kCapNone; }},
        {"arrow cap", 7, {12, frames::Str("Arrow")},
         [](const SVListItem& item) { return item.FindAttribute(a::EndCap)->GetValue() == a::kCapArrow; }},
        {"channels out of range", 1, {5, frames::Int(-5) + frames::Int(70000) + frames::Int(300)},
         [](const SVListItem& item) { return item.FindAttribute(a::Color)->GetValue() == SVColor(0, 65535, 300); }},
        {"title not UTF-8", 1, {2, frames::Str("Bad \xFF\xFE")},
         [](const SVListItem& item) { return item.FindAttribute(a::Title)->GetValue().empty(); }},
        {"title too long", 1, {2, frames::Str(longTitle)},
         [](const SVListItem& item) {
             return item.FindAttribute(a::Title)->GetValue().size() == SVListItemStream::kMaxStringBytes;
         }},
    };
    for (const auto& row : cases) {
        const std::set<SVUUID> before = Ids();
        Read(frames::Block(frames::Items({frames::Item(kOldId, row.type, 0, rect, {row.section})})));
        const std::vector<std::shared_ptr<SVListItem>> read = NewItems(before);
        ASSERT_EQ(read.size(), 1u) << row.what;
        EXPECT_TRUE(row.check(*read.front())) << row.what;
    }
}

// Each paste keeps its own id map: a link read after both of its pasted ends points at the new
// items, an end that was not pasted keeps its id, and pasting the same bytes again links the
// second copies to each other, not to the first paste's.
TEST_F(ListItemStreamTest, EachPasteMapsItsLinksToItsOwnCopies)
{
    const SVUUID x = Beat("x", {0, 0, 240, 100});
    const SVUUID y = Beat("y", {300, 0, 240, 100});
    const SVUUID outside = SVUUID::Generate();
    const SVUUID link = board->AddItem(SVListItemType::PeerLink, {0, 0, 540, 100});
    Set(*ListItem(link), a::PeerLinks, std::list<SVUUID>{x, y});
    const SVUUID loose = board->AddItem(SVListItemType::PeerLink, {0, 0, 540, 100});
    Set(*ListItem(loose), a::PeerLinks, std::list<SVUUID>{x, outside});
    // Items are written last first: the links are read after the beats.
    const SVMemObject bytes = Write({ListItem(link), ListItem(loose), ListItem(x), ListItem(y)});
    for (int paste = 0; paste < 2; ++paste) {
        const SVListItemStream::IdMap map = Read(bytes);
        const auto ends = [this, &map](const SVUUID& id) {
            return ListItem(map.at(id))->FindAttribute(a::PeerLinks)->GetValue();
        };
        EXPECT_EQ(ends(link), (std::list<SVUUID>{map.at(x), map.at(y)})) << paste;
        EXPECT_EQ(ends(loose), (std::list<SVUUID>{map.at(x), outside})) << paste;
    }
}

// A peer's ids are taken only when fresh: one the script knows, nil or given twice gets a new id.
TEST_F(ListItemStreamTest, GivenIdsAreTakenOnlyWhenFresh)
{
    const SVUUID known = Beat("known", {0, 0, 240, 100});
    const SVUUID fresh = SVUUID::Generate();
    const SVUUID first = SVUUID::Generate();
    const SVUUID second = SVUUID::Generate();
    const SVUUID third = SVUUID::Generate();
    const SVUUID fourth = SVUUID::Generate();
    const SVListItemStream::IdMap given{{first, fresh}, {second, known}, {third, SVUUID::Nil()}, {fourth, fresh}};
    const std::string rect = frames::Rect(10, 10, 250, 110);
    std::vector<std::string> items;
    for (const SVUUID& id : {first, second, third, fourth})
        items.push_back(frames::Item(id.ToString(), 1, 0, rect));
    SVListItemsStream stream;
    stream.SetBoard(board);
    stream.SetGivenIdMap(&given);
    SVMemObject block = frames::Block(frames::Items(items));
    SVIStream in(block);
    stream.Read(in);
    const SVListItemStream::IdMap& made = stream.GetIdMap();
    EXPECT_EQ(made.at(first), fresh);
    std::set<SVUUID> ids;
    for (const SVUUID& id : {second, third, fourth}) {
        EXPECT_NE(made.at(id), known);
        EXPECT_NE(made.at(id), fresh);
        EXPECT_FALSE(made.at(id).is_nil());
        ids.insert(made.at(id));
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(board->GetItemCount(), 5);
}

} // namespace
