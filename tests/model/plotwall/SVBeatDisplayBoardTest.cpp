/*
 * Drives the real board by direct calls, key and mouse events and script notifications, then reads
 * back rectangles, item order, links, selection and undo counts. The fixture supplies the script,
 * the board and the undo owner; beats come from AddBeat and connections from Link, so the expected
 * numbers follow from the rectangles passed in. Undo checks compare the manager's count with one
 * taken just before the action, because building the scene may have left steps of its own. What a
 * test sets beyond its own objects, such as the preference, the undo maker or the installed
 * transfer, is put back by a destructor or near the end of the test.
 */
#include "PlotwallFixture.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/events/SVEvent.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/boards/SVSubscriberList.h"
#include "model/boards/streams/SVListItemsStream.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/plotwall/SVOutlineBeatItem.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "model/plotwall/SVSceneBeatItem.h"
#include "model/plotwall/SVStructurePointItem.h"
#include "support/boards/RecordingBoardCmdDelegate.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace a = sv::attributes;

namespace {

// Sets the preference that lets drops link beats for its life.
class DropsLink {
public:
    explicit DropsLink(bool on)
    {
        // With no preferences instance nothing is saved or set.
        if (SVAppPrefs* prefs = SVAppPrefs::GetInstance().get()) {
            mBefore = prefs->GetAutoCreateFlowLines();
            prefs->SetAutoCreateFlowLines(on);
        }
    }
    ~DropsLink()
    {
        // The instance is fetched again instead of being kept, so no pointer is held across the
        // scope.
        if (SVAppPrefs* prefs = SVAppPrefs::GetInstance().get())
            prefs->SetAutoCreateFlowLines(mBefore);
    }

private:
    // The constructor overwrites this whenever it finds preferences; the default is written back
    // only if they first appear later.
    bool mBefore = true;
};

// Counts the notifications of a name, whoever sends them.
class Counter : public SVObserver {
public:
    explicit Counter(const std::string& name) { SVNotificationCenter::GetInstance().AddObserver(this, name, nullptr); }
    // The center was handed a raw pointer to this object, so the registration has to end before
    // the object does.
    ~Counter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

// A step that keeps the codes it is told.
struct HeardStep : SVUndoObject {
    // In the initialiser the inner name is the parameter and the outer one the member, so the
    // member binds to the caller's vector.
    explicit HeardStep(std::vector<int>& codes) : codes(codes) {}
    void Notify(int code, void*) override { codes.push_back(code); }
    // The step holds no change of its own but must not pass for an empty one: the test that uses
    // it expects the undo count to rise by one.
    bool IsEmpty() const override { return false; }
    // Belongs to the test, so no code may be told to the step once that vector is gone.
    std::vector<int>& codes;
};

// Only the location is set; everything else in the event keeps its default.
SVMouseEvent At(SVGenericPoint<int> point)
{
    SVMouseEvent event;
    event.SetLocation(point);
    return event;
}

TEST_F(PlotwallFixture, TheAreaIsFixedAndNewBeatsCascadeDownTheDiagonalPastExactCorners)
{
    EXPECT_EQ(board->GetDisplayArea(), SVGenericRect<int>(0, 0, 24000, 10000));
    // Neither setting nor growing may alter the area; the second check expects the same rectangle
    // as the first.
    board->SetDisplayArea({0, 0, 10, 10});
    board->GrowDisplayArea(500, 500);
    EXPECT_EQ(board->GetDisplayArea(), SVGenericRect<int>(0, 0, 24000, 10000));

    AddBeat({32, 32, 240, 100});
    AddBeat({65, 64, 240, 100}); // not exactly on the diagonal: no obstacle
    // Places are tried 32 units apart on both axes from (0, 0). The first beat gets (0, 0); (32,
    // 32) is taken exactly, so the second gets (64, 64), although a beat lies one unit beside it;
    // the third finds that place used and gets (96, 96).
    std::vector<SVGenericPoint<int>> placed;
    for (int i = 0; i < 3; ++i) {
        SVListStatus status = SVListStatus::NotCreated;
        const std::shared_ptr<SVListItem> item = Script().CreateListItem(SVListItemType::Beat, status);
        // The rectangle is chosen by the board here, and each card must be on the board before the
        // next is added, or the same place would be found free again.
        ASSERT_TRUE(board->AddListItemToBoard(item));
        const SVGenericRect<int>& rect = board->FindItem(item->GetID())->GetRect();
        placed.push_back({rect.x, rect.y});
        EXPECT_EQ(rect.width, 240);
    }
    EXPECT_EQ(placed, (std::vector<SVGenericPoint<int>>{{0, 0}, {64, 64}, {96, 96}}));
    // Without a list item there is nothing to place, and the answer is an empty rectangle.
    EXPECT_EQ(board->GetNewItemRect(nullptr), SVGenericRect<int>());
}

TEST_F(PlotwallFixture, ACascadeThatReachesTheAreasEdgeGoesOnInTheNextColumn)
{
    // Keeps the corners at exact multiples of 32, since only an exact match counts as an obstacle.
    board->SetSnapToGrid(false);
    // The diagonal holds 310 corners inside the area (the last at 9888).
    for (int k = 0; k < 313; ++k)
        AddBeat({32 * k, 32 * k, 240, 100});
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> next = Script().CreateListItem(SVListItemType::Beat, status);
    // The next column starts back at the top, one beat's width (240) to the right.
    EXPECT_EQ(board->GetNewItemRect(next), SVGenericRect<int>(240, 0, 240, 100));
}

TEST_F(PlotwallFixture, DroppingABeatOnAnotherTogglesTheirLinkWhenThePreferenceAllows)
{
    const SVUUID a = AddBeat({100, 100, 240, 100}, "A");
    const SVUUID b = AddBeat({600, 100, 240, 100}, "B");
    // A point inside B's rectangle, which spans x 600 to 840 and y 100 to 200.
    const SVGenericPoint<int> onB{700, 150};
    struct Step {
        bool preference;
        bool linked;
    };
    // The rows build on each other, so their order matters. With the preference off, a drop makes
    // no link (rows one and four) but still removes an existing one (the last row); with it on, a
    // drop links an unlinked pair and unlinks a linked one.
    const Step steps[] = {{false, false}, {true, true}, {true, false}, {false, false}, {true, true}, {false, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.preference);
        // Lives for one round, so the earlier preference is back before the next row sets its own.
        const DropsLink preference(step.preference);
        // The pointer goes from inside A to inside B. As a plain move this would shift A by (500,
        // 0), exactly onto B, which the rectangle check below rules out.
        board->MoveItems({a}, {200, 150}, onB);
        EXPECT_EQ(board->FindPeerLink(a, b) != nullptr, step.linked);
        EXPECT_EQ(CountOf(SVItemType::PeerLink), step.linked ? 1 : 0);
        EXPECT_EQ(board->FindItem(a)->GetRect(), SVGenericRect<int>(100, 100, 240, 100)) << "a drop on a beat moves nothing";
    }
}

TEST_F(PlotwallFixture, RemovingLinksWhoseTokensAreRefusedEndsAndKeepsThem)
{
    const SVUUID a = AddBeat({100, 100, 240, 100});
    const SVUUID b = AddBeat({600, 100, 240, 100});
    const SVUUID c = AddBeat({100, 600, 240, 100});
    Link(a, b);
    Link(a, c);
    RecordingBoardCmdDelegate delegate(*board);
    delegate.refused = {"RemoveItem"};
    // While removal is refused the links stay on the board, so a loop that searched until none was
    // left would not end. The call has to give up and return false.
    EXPECT_FALSE(board->RemovePeerLinks(a, a));
    EXPECT_EQ(CountOf(SVItemType::PeerLink), 2);
    delegate.refused.clear();
    // With the refusal lifted, naming both ends takes just the link between them; the one from a
    // to c stays.
    EXPECT_TRUE(board->RemovePeerLinks(a, b));
    EXPECT_EQ(CountOf(SVItemType::PeerLink), 1);
    EXPECT_TRUE(board->FindPeerLink(a, c));
}

TEST_F(PlotwallFixture, RemovingABeatTakesItsLinksAndItsListItemAsOneStep)
{
    const SVUUID a = AddBeat({100, 100, 240, 100});
    const SVUUID b = AddBeat({600, 100, 240, 100});
    const SVUUID c = AddBeat({100, 600, 240, 100});
    // The link's id is kept because the link itself is expected to be gone when it is looked up
    // later.
    const SVUUID ab = Link(a, b)->GetListItemID();
    Link(b, c);
    SelectOnly({a});
    // Taken after the beats and links are made, so only the deletion is measured.
    const std::size_t steps = owner.manager.GetUndoCount();
    board->KeyDown(SVKeyEvent(SVKey(SVKey::kDelete)));
    EXPECT_FALSE(board->HasItem(a));
    EXPECT_FALSE(board->HasItem(ab));
    // The lookup takes this by reference, so it needs a variable even though the result is not
    // read.
    SVListItemType type = SVListItemType::None;
    EXPECT_FALSE(Script().GetListItem(a, type));
    EXPECT_FALSE(Script().GetListItem(ab, type));
    // Only the link that ended at the deleted beat goes; the one from b to c stays.
    EXPECT_EQ(CountOf(SVItemType::PeerLink), 1);
    // The beat, its link and both list items may add one step at most between them, so a single
    // undo covers the whole deletion.
    EXPECT_LE(owner.manager.GetUndoCount(), steps + 1);
    // Nothing selected: nothing goes.
    board->UnSelectAll();
    board->KeyDown(SVKeyEvent(SVKey(SVKey::kDelete)));
    EXPECT_TRUE(board->HasItem(b));
}

TEST_F(PlotwallFixture, AZOrderListPutsItsItemsFirstAndKeepsTheOmittedOnesBehindInTheirOrder)
{
    const SVUUID a = AddBeat({100, 100, 240, 100});
    const SVUUID b = AddBeat({400, 100, 240, 100});
    const SVUUID c = AddBeat({700, 100, 240, 100});
    const SVUUID d = AddBeat({1000, 100, 240, 100});
    const SVUUID link = Link(a, b)->GetListItemID();
    const std::list<SVUUID> before = board->GetItemIDs();
    // An empty list names nothing to bring forward and leaves the order as it was.
    board->SetZOrder({});
    EXPECT_EQ(board->GetItemIDs(), before);
    // The nil id and the freshly generated one match no item; they are skipped and must not end up
    // in the order.
    board->SetZOrder({b, SVUUID::Nil(), SVUUID::Generate(), d});
    std::list<SVUUID> expected{b, d};
    // The beats left out follow in the order they had. If that was d, c, b, a, the result is b, d,
    // c, a and then the link.
    for (const SVUUID& id : before)
        if (id != b && id != d && id != link)
            expected.push_back(id);
    // The link goes behind the beats, wherever it stood before.
    expected.push_back(link);
    EXPECT_EQ(board->GetItemIDs(), expected);
    // Four beats and one link: nothing was lost and the two unknown ids added nothing.
    EXPECT_EQ(board->GetItemIDs().size(), 5u);
    (void)c;
}

TEST_F(PlotwallFixture, ADoubleClickOnTheEmptyBoardMakesAnEditableBeatThereAsOneUndoStep)
{
    // With snapping off, the new beat's corner is the clicked point itself.
    board->SetSnapToGrid(false);
    EXPECT_TRUE(board->IsEmpty());
    std::vector<int> heard;
    // Replaces the maker of the step for this code with one whose step writes to the local vector.
    // The function refers to that vector, so it is taken out again below before the vector goes.
    Script().SetUndoMaker(1051, [&heard](SVScript&, int) { return std::make_unique<HeardStep>(heard); });
    const std::size_t steps = owner.manager.GetUndoCount();
    board->MouseDoubleClick(At({100, 50}), nullptr);
    ASSERT_EQ(board->GetItemCount(), 1);
    // The board was empty before, so the only id is the new beat's.
    const SVUUID id = board->GetItemIDs().front();
    EXPECT_EQ(board->FindItem(id)->GetRect(), SVGenericRect<int>(100, 50, 240, 100));
    // The beat is ready for typing at once, with no further click.
    EXPECT_TRUE(board->FindItem(id)->IsControlActive());
    EXPECT_EQ(board->FindListItem(id)->GetType(), SVListItemType::Beat);
    // Making the item, placing it and starting the edit count as a single step.
    EXPECT_EQ(owner.manager.GetUndoCount(), steps + 1);
    EXPECT_EQ(heard, (std::vector<int>{1051})) << "the new item, told to its step";
    Script().SetUndoMaker(1051, nullptr);

    board->SetSnapToGrid(true);
    // 250 is not a multiple of the grid's 20, so the beat must land elsewhere. The id is read from
    // the selection: had the first beat, at y 50, stayed selected, the remainder would be 10 and
    // the check would fail.
    board->MouseDoubleClick(At({105, 250}), nullptr);
    EXPECT_EQ(board->FindItem(board->GetSelectedItemIDs(true).front())->GetRect().y % 20, 0);
}

TEST_F(PlotwallFixture, ZoomKeysAndArrowsMoveTheSelectionWithinTheArea)
{
    board->SetZoomLevel(100);
    // The two keys are opposites: the period zooms in from 100 to 200 and the comma returns to
    // 100.
    board->KeyDown(SVKeyEvent(SVKey::FromText(".")));
    EXPECT_EQ(board->GetZoomLevel(), 200);
    board->KeyDown(SVKeyEvent(SVKey::FromText(",")));
    EXPECT_EQ(board->GetZoomLevel(), 100);

    const SVUUID id = AddBeat({400, 400, 240, 100});
    SelectOnly({id});
    board->SetSnapToGrid(true);
    // With snapping on an arrow moves by a whole grid step, from 400 to 420; with it off, by one
    // unit, from 400 to 401.
    board->KeyDown(SVKeyEvent(SVKey(SVKey::kRightArrow)));
    EXPECT_EQ(board->FindItem(id)->GetRect().x, 420);
    board->SetSnapToGrid(false);
    board->KeyDown(SVKeyEvent(SVKey(SVKey::kDownArrow)));
    EXPECT_EQ(board->FindItem(id)->GetRect().y, 401);
    // Out of the area: nothing moves.
    board->FindItem(id)->SetRect({0, 0, 240, 100});
    // Snapping is still off, so the step would lead to x = -1, outside an area that starts at 0.
    board->KeyDown(SVKeyEvent(SVKey(SVKey::kLeftArrow)));
    EXPECT_EQ(board->FindItem(id)->GetRect().x, 0);
}

TEST_F(PlotwallFixture, BeatsAddedElsewhereGetTheirCardClassAndScenesDrawWithoutModifyingTheDocument)
{
    // Replaces the script and board made by SetUp. Paragraphs count from 0: the scene heading is
    // 0, its first action 3, the outline heading 4 and the action after it 5.
    Build({{"SH", "INT. HOUSE - DAY"}, {"C", "ANNA"}, {"D", "Hello."}, {"A", "She waits."}, {"O1", "Act one"},
           {"A", "Later."}});
    std::vector<SVUUID> ids;
    // The number is the paragraph a scene or outline card refers to. The order of the rows fixes
    // the meaning of ids[0] to ids[4] below.
    const std::pair<SVListItemType, int> made[] = {{SVListItemType::Beat, 0},
                                                    {SVListItemType::StructurePoint, 0},
                                                    {SVListItemType::Scene, 0},
                                                    {SVListItemType::Outline, 4},
                                                    {SVListItemType::PeerLink, 0}};
    for (const auto& [type, index] : made) {
        const std::shared_ptr<SVListItem> item = Script().CreateListItemWithID(type, SVUUID::Generate());
        ASSERT_TRUE(item);
        // Types without this attribute give null here, and their number goes unused.
        if (SVAttributeValue<int>* scene = item->FindAttribute(a::SceneIndex))
            scene->SetValue(index);
        ids.push_back(item->GetID());
    }
    // So far the items exist in the script alone; this message makes the board create a card for
    // each id, its class chosen by the list item's type.
    Script().PostBeatStatus(SVBeatAddedMessage(ids));
    EXPECT_TRUE(dynamic_cast<SVBeatItem*>(board->FindItem(ids[0]).get()));
    EXPECT_TRUE(dynamic_cast<SVStructurePointItem*>(board->FindItem(ids[1]).get()));
    auto* scene = dynamic_cast<SVSceneBeatItem*>(board->FindItem(ids[2]).get());
    auto* outline = dynamic_cast<SVOutlineBeatItem*>(board->FindItem(ids[3]).get());
    ASSERT_TRUE(scene);
    ASSERT_TRUE(outline);
    EXPECT_TRUE(dynamic_cast<SVPeerLinkItem*>(board->FindItem(ids[4]).get()));
    EXPECT_EQ(board->GetItemCount(), 5) << "every added id is on the board at once";

    // Created after the items are in place, so it counts only what the drawing below causes.
    const Counter modified("Doc Modified");
    const std::size_t steps = owner.manager.GetUndoCount();
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(imp);
    scene->Draw(graphics, scene->GetRect());
    outline->Draw(graphics, outline->GetRect());
    const std::shared_ptr<SVListItem> sceneItem = board->FindListItem(ids[2]);
    const std::shared_ptr<SVListItem> outlineItem = board->FindListItem(ids[3]);
    // The two attributes are stored differently: the summary is a text itself, the content a scrap
    // that holds one. A null at either level reads as an empty string, so a missing text fails the
    // comparison instead of crashing.
    const auto textOf = [](const SVListItem& item, bool summary) {
        if (summary) {
            const std::shared_ptr<SVGalleyText>& text = item.FindAttribute(a::Summary)->GetValue();
            return text ? text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0) : std::string();
        }
        const std::shared_ptr<SVSPScrapText>& scrap = item.FindAttribute(a::Content)->GetValue();
        const SVGalleyText* text = scrap ? scrap->GetText() : nullptr;
        return text ? text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0) : std::string();
    };
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and ignores whatever follows the heading.
    EXPECT_EQ(textOf(*sceneItem, false).rfind("INT. HOUSE - DAY", 0), 0u);
    EXPECT_EQ(textOf(*sceneItem, true).rfind("She waits.", 0), 0u) << "the first action, past the dialogue";
    EXPECT_EQ(textOf(*outlineItem, false).rfind("Act one", 0), 0u);
    EXPECT_EQ(textOf(*outlineItem, true).rfind("Later.", 0), 0u);
    // The cards have drawn and their texts are filled, yet the document was not reported as
    // modified and no undo step was made.
    EXPECT_EQ(modified.count, 0);
    EXPECT_EQ(owner.manager.GetUndoCount(), steps);

    // A stale index past the paragraphs draws the fill only.
    outlineItem->FindAttribute(a::SceneIndex)->value = 1000;
    // Drops the operations of the earlier draws, so that the count covers this one alone.
    imp->ClearLog();
    outline->Draw(graphics, outline->GetRect());
    EXPECT_EQ(imp->GetLog().size(), 1u);
}

TEST_F(PlotwallFixture, CopyingConnectedBeatsTakesTheLinksBetweenThem)
{
    const SVUUID a = AddBeat({100, 100, 240, 100});
    const SVUUID b = AddBeat({600, 100, 240, 100});
    const SVUUID c = AddBeat({100, 600, 240, 100});
    Link(a, b);
    Link(b, c);
    // Fills the stream with the selected beats' list items first; whatever the size grows by is
    // what CopyImp added.
    const auto copied = [this](const std::vector<SVUUID>& ids) {
        SelectOnly(ids);
        SVListItemsStream stream;
        for (const SVUUID& id : ids)
            stream.GetItems().push_back(board->FindListItem(id));
        board->CopyImp(stream);
        return stream.GetItems().size();
    };
    // Two beats and the link between them make 3. A alone gives 1, since its link's other end is
    // not copied, and all three beats bring both links, making 5.
    EXPECT_EQ(copied({a, b}), 3u);
    EXPECT_EQ(copied({a}), 1u);
    EXPECT_EQ(copied({a, b, c}), 5u);
}

TEST_F(PlotwallFixture, AGroupsConnectionColourIsTheOneItsLinksShare)
{
    const SVColor red(65535, 0, 0);
    const SVColor blue(0, 0, 65535);
    const SVUUID a = AddBeat({100, 100, 240, 100});
    const SVUUID b = AddBeat({600, 100, 240, 100});
    const SVUUID c = AddBeat({100, 600, 240, 100});
    board->SetItemColor(Link(a, b)->GetListItemID(), red, true);
    board->SetItemColor(Link(b, c)->GetListItemID(), blue, true);
    // The blue link also touches b, but its other end is outside the group, so it does not count.
    EXPECT_EQ(board->GetConnectionColorForPeerLinksInGroup({a, b}), red);
    // Red and blue disagree, and an invalid colour stands for "no common one".
    EXPECT_FALSE(board->GetConnectionColorForPeerLinksInGroup({a, b, c}).IsValid());
    EXPECT_EQ(board->GetConnectionColorForPeerLinksInGroup({a}), red) << "one end is enough for one beat";
    const std::size_t steps = owner.manager.GetUndoCount();
    board->SetConnectionColor(red, {a, b});
    EXPECT_EQ(owner.manager.GetUndoCount(), steps) << "nothing to change: no step";
    // Only the link from a to b is recoloured. The other was blue already, so the whole group now
    // shares one colour.
    board->SetConnectionColor(blue, {a, b});
    EXPECT_EQ(board->GetConnectionColorForPeerLinksInGroup({a, b, c}), blue);
}

} // namespace

// A beat made from dropped text fits that text: it grows to show every line and never shrinks;
// script text also takes the script's line length.
TEST_F(PlotwallFixture, ABeatMadeFromDroppedTextFitsThatText)
{
    SVBoardTransfer::Install(std::make_unique<SVBoardClipboard>());
    const auto written = [](const auto& write) {
        auto block = std::make_shared<SVMemObject>();
        {
            // The stream's scope ends before the block is handed on, so nothing written can still
            // be held back in it.
            SVOStream out(*block);
            write(out);
        }
        // Writing leaves the position at the end; a reader has to start at the front.
        block->SetPosition(0);
        return block;
    };
    const auto plain = [&](const std::string& text) {
        return written([&](SVOStream& out) { out.WriteString(text); });
    };
    std::unique_ptr<SVGalleyScrapText> scrap;
    {
        // The script's text is locked for as long as the copy reads it.
        std::scoped_lock lock(Script().GetText()->GetMutex());
        Script().GetText()->CopyRangeToScrap(scrap, sv::textinterface::range::DOCUMENT, 1);
    }
    ASSERT_TRUE(scrap);
    const auto scriptScrap = written([&](SVOStream& out) { out.WriteObject(*scrap); });
    // The script's lines are 6 inches long.
    Script().GetText()->SetPageRect({0, 0, 432, 648});
    // 6 inches at 72 units each make 432.
    const int scriptWidth = Script().GetText()->GetPageRect().width;
    ASSERT_EQ(scriptWidth, 432);
    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += "Line " + std::to_string(i) + "\n";
    const struct {
        const char* what;
        std::string type;
        std::shared_ptr<SVMemObject> data;
        bool widens;
        bool grows;
    } cases[] = {
        {"a word", sv::pasteboard::kPlainText.GetText(), plain("dropped"), false, false},
        {"twenty lines", sv::pasteboard::kPlainText.GetText(), plain(lines), false, true},
        {"script text", sv::pasteboard::kScrap.GetText(), scriptScrap, true, false},
    };
    // What a beat is wider than its content label. The plain text rows measure it and the script
    // row uses it, so that row has to come last: a beat 240 wide with a label of 217 gives 23, and
    // a script line of 432 then needs 455.
    int labelMargin = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::list<SVUUID> before = board->GetItemIDs();
        board->DropData({{row.type, row.data}}, {3000, 3000}, {4000, 4000}, false);
        SVUUID made;
        // The new beat is the id that was not there before the drop; if none was made, the id
        // stays nil and the next check stops the test.
        for (const SVUUID& id : board->GetItemIDs())
            if (std::find(before.begin(), before.end(), id) == before.end())
                made = id;
        ASSERT_FALSE(made.is_nil());
        SVItem* item = board->FindItem(made).get();
        ASSERT_TRUE(item);
        // The label's frame is worked out by the layout, so it must be current before it is read.
        item->UpdateLayout();
        const SVLabelSpec* label = item->FindLabel("Content");
        ASSERT_TRUE(label);
        const auto* content = board->FindListItem(made)->FindAttribute(a::Content);
        ASSERT_TRUE(content && content->GetValue());
        const SVGenericRect<int>& rect = item->GetRect();
        if (!row.widens) {
            EXPECT_EQ(rect.width, SVBeatDisplayBoard::kBeatWidth);
            labelMargin = rect.width - label->frame.width;
        } else {
            EXPECT_EQ(rect.width, labelMargin + scriptWidth);
        }
        if (row.grows)
            EXPECT_GT(rect.height, 2 * SVBeatDisplayBoard::kBeatHeight);
        else if (!row.widens)
            EXPECT_EQ(rect.height, SVBeatDisplayBoard::kBeatHeight);
        else
            EXPECT_GE(rect.height, SVBeatDisplayBoard::kBeatHeight);
        // Every line of the content is inside the beat's label.
        EXPECT_GE(label->frame.height, content->GetValue()->GetText()->GetTextHeight());
    }
    SVBoardTransfer::Install(nullptr);
}

// Syncing with the script's beats takes off the board the beats the script no longer has (their
// list items stay in the board's list) and brings back, at the next free cascade place and in
// front, the beats the script has again that still keep a card here; a second sync changes nothing.
TEST_F(PlotwallFixture, SyncingWithTheScriptsBeatsTakesOffAndBringsBackTheirCards)
{
    // Of the three beats only B stands on the cascade's diagonal, at its first place.
    const SVUUID a = AddBeat({1000, 1000, 240, 100}, "A");
    const SVUUID b = AddBeat({0, 0, 240, 100}, "B");
    const SVUUID c = AddBeat({2000, 1000, 240, 100}, "C");
    view->Name(a, "A");
    SelectOnly({a, b});
    const std::shared_ptr<SVSubscriberList> beats = Script().GetListByType(SVListItemType::Beat);
    ASSERT_TRUE(beats);
    // Holding the list item and the card keeps both alive while off the board and lets the test
    // check that the very same objects return.
    const std::shared_ptr<SVListItem> item = board->FindListItem(a);
    ASSERT_TRUE(item);
    const std::shared_ptr<SVItem> card = item->FindLinkedItem(board->GetID());
    ASSERT_TRUE(card);

    // Changes the script's list only; the board keeps the card until it syncs.
    beats->RemoveItem(a);
    board->SyncWithScriptBeats();
    EXPECT_FALSE(board->HasItem(a));
    EXPECT_TRUE(board->HasItem(b));
    EXPECT_TRUE(board->HasItem(c));
    EXPECT_EQ(board->FindListItem(a), item);
    EXPECT_TRUE(card->IsMarkedForRemove());
    // The removed beat leaves the selection and the other selected one stays in it.
    EXPECT_EQ(board->GetSelection(), SVDisplayBoard::IDs{b});
    EXPECT_EQ(card->GetRect(), (SVGenericRect<int>{1000, 1000, 240, 100}));

    beats->AddItem(item);
    view->log.clear();
    board->SyncWithScriptBeats();
    ASSERT_TRUE(board->HasItem(a));
    // The kept card is used again, not a new one, but it does not return to its old place at
    // (1000, 1000), though that is free.
    EXPECT_EQ(board->FindItem(a), card);
    // (0, 0) is B's, so the card takes the next place down the diagonal.
    EXPECT_EQ(card->GetRect(), (SVGenericRect<int>{32, 32, 240, 100}));
    // The card is added first and then brought to the front, each reported once.
    EXPECT_EQ(view->log, (std::vector<std::string>{"added A", "pushed front A"}));
    const std::list<SVUUID> order = board->GetItemIDs();

    view->log.clear();
    board->SyncWithScriptBeats();
    EXPECT_EQ(board->GetItemIDs(), order);
    EXPECT_TRUE(view->log.empty());
}
