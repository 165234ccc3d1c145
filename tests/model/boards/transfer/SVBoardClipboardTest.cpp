/*
 * Copies, cuts, pastes and drops items between the boards of two scripts that share one fake
 * clipboard, and checks what arrives, where it lands and what undo takes back. A copy on the first
 * board fills the clipboard, a paste on the second reads it, and the new items are found by
 * comparing the board's ids before and after. Undo rests on a snapshot step that the fixture
 * registers with both scripts, so each recorded action keeps the items and rectangles from before
 * it. The transfer and the clipboard conversions are shared by the whole process, so what a test
 * installs there has to be taken out again.
 */
#include "model/boards/BoardFixture.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/boards/SVListItemValues.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "core/services/events/SVEvent.h"
#include "model/boards/base/SVBoundaryLocation.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/commands/SVPasteCommand.h"
#include "model/scripttext/SVSPText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/paste/SVItemBoxData.h"
#include "support/fakes/SVFakeClipboard.h"
#include "support/scoped/SVTempFolder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace a = sv::attributes;
namespace pb = sv::pasteboard;

// A board step that keeps the board's items as they were (with their rectangles) and puts them
// back, where they were, when performed, which keeps the board as it was then for the way back.
class BoardItemsStep : public SVUndoObject {
public:
    // The snapshot shares the items and copies their rectangles. An item removed later stays alive
    // through it, but a title or text changed later is not put back.
    BoardItemsStep(SVScript& script, TestBoard& board) : mScript(script), mBoard(board)
    {
        for (const SVUUID& id : board.GetItemIDs())
            mItems.emplace_back(board.FindListItem(id), board.FindItem(id)->GetRect());
    }
    // A snapshot of an empty board is still a step: performing it removes everything added since,
    // which is how undoing the first paste on an empty board works.
    bool IsEmpty() const override { return false; }
    std::unique_ptr<SVUndoObject> Perform() override
    {
        // Taken before anything changes; taken later it would hold the restored board, and the way
        // back would do nothing.
        auto inverse = std::make_unique<BoardItemsStep>(mScript, mBoard);
        // Items the snapshot does not know go first: with X kept and X and Y on the board, Y is
        // removed.
        for (const SVUUID& id : mBoard.GetItemIDs()) {
            if (std::none_of(mItems.begin(), mItems.end(), [&id](const auto& kept) { return kept.first->GetID() == id; }))
                mScript.RemoveListItemFromList(mBoard.GetID(), id);
        }
        // Missing items come back into the script's list and onto the board; those still there
        // only get their rectangle back. The order of the items on the board is not restored.
        for (const auto& [item, rect] : mItems) {
            if (!mBoard.HasItem(item->GetID())) {
                mScript.AddListItem(mBoard.GetID(), item);
                mBoard.AddListItemToBoard(item, &rect);
            } else {
                mBoard.FindItem(item->GetID())->SetRect(rect);
            }
        }
        return inverse;
    }

private:
    // Only referred to, so the script and the board must outlive a step that is still to be
    // performed.
    SVScript& mScript;
    TestBoard& mBoard;
    std::vector<std::pair<std::shared_ptr<SVListItem>, SVGenericRect<int>>> mItems;
};

// Adds a second script with its own board, view and undo stack to the board and script of the base
// fixture, so that a paste can cross from one script to the other.
class BoardClipboardTest : public BoardFixture {
protected:
    void SetUp() override
    {
        // Goes first, since the lines below use the board and view it makes.
        BoardFixture::SetUp();
        SVBoardTransfer::Install(std::make_unique<SVBoardClipboard>());
        view->visibleArea = SVGenericRect<int>{0, 0, 1000, 800};
        board->SetDisplayArea({0, 0, 24000, 10000});
        // Built on its own owner, so undoing in the other script leaves the first script's steps
        // alone.
        other = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{{"A", "Another script."}}, &otherOwner);
        otherBoard = plotwall.Of(other->Script());
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &other->Script());
        // This area shares no point with the rectangles the tests copy from, so a pasted item that
        // only kept its old place is noticed.
        otherView->visibleArea = SVGenericRect<int>{1000, 1000, 600, 400};
        otherBoard->AddDelegate(otherView);
        otherBoard->SetDisplayArea({0, 0, 24000, 10000});
        for (auto* script : {&Script(), &other->Script()}) {
            // A reference to the board itself, so the undo maker that captures it stays valid
            // after the loop's own variables are gone.
            TestBoard& shown = script == &Script() ? *board : *otherBoard;
            // The maker runs when an action is recorded, so each step holds the board as it was at
            // that moment. 1059 is the action the drags in the last test record.
            for (const int action : {1051, 1053, 1059})
                script->SetUndoMaker(action, [&shown](SVScript& s, int) { return std::make_unique<BoardItemsStep>(s, shown); });
        }
    }
    void TearDown() override
    {
        // The other script goes while the base fixture still stands; the installed transfer is
        // then taken out so that it does not reach the next test.
        other.reset();
        SVBoardTransfer::Install(nullptr);
        BoardFixture::TearDown();
    }
    SVUUID Titled(const std::string& title, const SVGenericRect<int>& rect)
    {
        // The title is set on the attribute as well, because that is what the checks read to tell
        // items apart.
        const SVUUID id = Beat(title, rect);
        ListItem(id)->FindAttribute(a::Title)->SetValue(title);
        return id;
    }
    // The titles of a board's items, front first ("-" for an item without one).
    static std::string Titles(TestBoard& on)
    {
        std::string text;
        // An item whose title is there but empty adds no "-", only the space before it; the tests
        // that want "-" for it too build their own list.
        for (const SVUUID& id : on.GetItemIDs()) {
            const auto* title = on.FindListItem(id)->FindAttribute(a::Title);
            text += (text.empty() ? "" : " ") + (title ? title->GetValue() : std::string("-"));
        }
        return text;
    }
    static std::string Content(TestBoard& on, const SVUUID& id)
    {
        const auto* content = on.FindListItem(id)->FindAttribute(a::Content);
        // An item without content and one with empty content both give an empty string, so the
        // tests check the titles beside it.
        return content ? content->ToString() : std::string();
    }
    static void PutText(const SVFourCharCode& type, const std::string& text)
    {
        // Writes the bytes as they are, unlike the blocks of the drop test, which go through a
        // stream's WriteString. Types already on the clipboard stay, so a case can offer items and
        // text together.
        SVMemObject block;
        block.Write(text.data(), static_cast<int>(text.size()));
        SVClipboard::PutData(type, block);
    }

    SVScopedFakeClipboard clipboard;
    // Declared before the script built on it, so it is destroyed after it.
    UndoOwner otherOwner;
    std::unique_ptr<ScriptBuilder> other;
    std::shared_ptr<TestBoard> otherBoard;
    std::shared_ptr<RecordingBoardDelegate> otherView = std::make_shared<RecordingBoardDelegate>("other");
};

// Three items copied from one script's board (two beats and a link between them) paste on
// another script's board, placed in its visible area and selected; a second paste links its own
// copies; undoing both pastes empties the board again, and a cut undone puts the items back.
TEST_F(BoardClipboardTest, ItemsCopiedFromOneScriptPasteOnAnotherTwiceAndUndo)
{
    const SVUUID x = Titled("X", {100, 100, 200, 100});
    const SVUUID y = Titled("Y", {400, 100, 200, 100});
    const SVUUID link = board->AddItem(SVListItemType::PeerLink, {100, 100, 500, 100});
    ListItem(link)->FindAttribute(a::PeerLinks)->SetValue({x, y});
    for (const SVUUID& id : {x, y, link})
        board->SelectItem(id);
    board->Copy();
    const std::string& bytes = clipboard->boards[0][pb::kItemBox.GetText()];
    // Guards the next check: the tag is read at bytes 4 to 7, after four bytes that come before
    // it.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(4, 4), "bCPY");

    std::vector<std::vector<SVUUID>> pastes;
    for (int paste = 0; paste < 2; ++paste) {
        // The second paste finds the first one's copies already there, so only ids missing from
        // this list count as made by it.
        const std::list<SVUUID> before = otherBoard->GetItemIDs();
        otherBoard->Paste({0, 0});
        std::vector<SVUUID> made;
        for (const SVUUID& id : otherBoard->GetItemIDs()) {
            if (std::find(before.begin(), before.end(), id) == before.end())
                made.push_back(id);
        }
        ASSERT_EQ(made.size(), 3u);
        // Three after the second paste as well, not six: a paste drops the selection the one
        // before it left.
        EXPECT_EQ(otherBoard->GetSelectedItemIDs(true).size(), 3u);
        for (const SVUUID& id : made) {
            const SVGenericRect<int>& r = otherBoard->FindItem(id)->GetRect();
            // The limits are the other view's visible area: 1000 + 600 on the right and 1000 + 400
            // at the bottom.
            EXPECT_TRUE(r.x >= 1000 && r.Right() <= 1600 && r.y >= 1000 && r.Bottom() <= 1400) << paste;
        }
        pastes.push_back(made);
    }
    for (const std::vector<SVUUID>& made : pastes) {
        std::vector<SVUUID> ends;
        for (const SVUUID& id : made) {
            // Only an item with peer links fills the list, so it ends up holding the two ends of
            // this paste's link. Ends that pointed at the other paste's copies would not be found
            // among the made ids.
            if (const auto* links = otherBoard->FindListItem(id)->FindAttribute(a::PeerLinks))
                ends.assign(links->GetValue().begin(), links->GetValue().end());
        }
        ASSERT_EQ(ends.size(), 2u);
        for (const SVUUID& end : ends)
            EXPECT_NE(std::find(made.begin(), made.end(), end), made.end());
    }
    // The later paste is undone first; an empty board after two calls shows that each paste is a
    // single step.
    otherOwner.manager.Undo();
    otherOwner.manager.Undo();
    EXPECT_EQ(otherBoard->GetItemCount(), 0);

    const std::string start = Titles(*board);
    // The link and X are still selected from the copy, and would be cut along with Y.
    board->UnSelectAll();
    board->SelectItem(y);
    board->Cut();
    // The link stays although one of its ends is gone.
    EXPECT_EQ(Titles(*board), "- X");
    EXPECT_EQ(clipboard->boards[0].count(pb::kItemBox.GetText()), 1u);
    owner.manager.Undo();
    // Only the length is compared, since the restored item may stand elsewhere in the order: "- Y
    // X" has five characters however its parts are arranged.
    EXPECT_EQ(Titles(*board).size(), start.size());
    EXPECT_TRUE(board->HasItem(y));
}

// The paste takes the first type the clipboard holds that pastes: board items before text; a
// refused item paste goes on to the text; rich text goes through its conversion to script text;
// text becomes a new beat (line feeds as paragraph breaks).
TEST_F(BoardClipboardTest, APasteTakesTheFirstTypeThatPastes)
{
    const SVUUID x = Titled("X", {100, 100, 200, 100});
    int conversions = 0;
    // Counts the calls and answers that no script text was made, so the rich text case leaves the
    // board as it was.
    SVClipboardConversions::Get().richTextToScrap = [&conversions](int) {
        ++conversions;
        return false;
    };
    const struct {
        const char* what;
        std::function<void()> fill;
        bool refuseItems;
        std::string titles;
        std::string content;
        int conversions;
    } cases[] = {
        {"items and plain text", [&] { board->SelectItem(x); board->Copy(); PutText(pb::kPlainText, "words"); },
         false, "X", "", 0},
        {"refused items, then plain text", [&] { board->SelectItem(x); board->Copy(); PutText(pb::kPlainText, "words"); },
         true, "-", "words", 0},
        {"two lines of plain text", [] { PutText(pb::kPlainText, "one\ntwo"); }, false, "-", "one\rtwo", 0},
        {"the program's text", [] { PutText(pb::kScrivoraText, "ours"); }, false, "-", "ours", 0},
        {"rich text without script text", [] { PutText(pb::kRichText, "{\\rtf1 x}"); }, false, "", "", 1},
        {"nothing", [] {}, false, "", "", 0},
    };
    for (const auto& row : cases) {
        // Without this the types of the case before would still be offered and could win.
        SVClipboard::Clear();
        conversions = 0;
        row.fill();
        // The refusing delegate lives only for the paste of its own case; the reset after the
        // paste ends it before the next one.
        std::optional<RecordingBoardCmdDelegate> refusing;
        if (row.refuseItems) {
            refusing.emplace(*otherBoard);
            refusing->refused = {"PasteItems"};
        }
        // Items pile up on the other board from case to case, so only the new ones are compared
        // with the row.
        const std::list<SVUUID> before = otherBoard->GetItemIDs();
        otherBoard->Paste({1200, 1100});
        refusing.reset();
        std::string titles;
        std::string content;
        for (const SVUUID& id : otherBoard->GetItemIDs()) {
            if (std::find(before.begin(), before.end(), id) != before.end())
                continue;
            const auto* title = otherBoard->FindListItem(id)->FindAttribute(a::Title);
            titles += (titles.empty() ? "" : " ") + (title && !title->GetValue().empty() ? title->GetValue() : "-");
            content += Content(*otherBoard, id);
        }
        EXPECT_EQ(titles, row.titles) << row.what;
        EXPECT_EQ(content, row.content) << row.what;
        EXPECT_EQ(conversions, row.conversions) << row.what;
        // Leaves nothing selected, so the next copy holds just what its own case selects.
        board->UnSelectAll();
    }
    // The function refers to this test's local counter, so it must not stay installed after the
    // test returns.
    SVClipboardConversions::Get().richTextToScrap = nullptr;
    // The last case put nothing on the clipboard, so it is still empty here.
    EXPECT_FALSE(board->CanPaste());
    PutText(pb::kFileNames, "");
    EXPECT_FALSE(board->CanPaste());
    PutText(pb::kPlainText, "words");
    EXPECT_TRUE(board->CanPaste());
}

// Drops by type: items of the same board move and the drop answers whether any id was read
// (ids the script does not know are left out); damaged item bytes change nothing; text makes a
// new beat; image files make an item each, unless the content's token is refused.
TEST_F(BoardClipboardTest, DropsByType)
{
    const SVUUID x = Titled("X", {100, 100, 200, 100});
    const SVUUID y = Titled("Y", {400, 100, 200, 100});
    SVTempFolder folder;
    const std::string image = folder.GetPath() + "/photo.png";
    {
        static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R',
                                             0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0, 0x1F, 0x15, 0xC4, 0x89};
        // Binary mode keeps the line-end bytes in the data as they are, and the unnamed stream
        // closes at the end of the statement, so the file is complete before a drop reads it.
        std::ofstream(image, std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof(kPng));
    }
    // A drop within a board carries only ids, not the item stream a copy writes: the items are
    // already there and just move.
    const auto ids = [](std::vector<SVUUID> list) {
        auto block = std::make_shared<SVMemObject>();
        SVItemBoxData::Write(list, *block);
        return block;
    };
    const auto text = [](const std::string& value) {
        auto block = std::make_shared<SVMemObject>();
        SVOStream(*block).WriteString(value);
        return block;
    };
    const struct {
        const char* what;
        std::string type;
        std::shared_ptr<SVMemObject> data;
        const char* refused;
        bool answer;
        std::string moved;
        std::string titles;
    } cases[] = {
        {"one id of the board", pb::kItemBox.GetText(), ids({x}), "", true, "X", "X Y"},
        {"an unknown id beside a known one", pb::kItemBox.GetText(), ids({SVUUID::Generate(), y}), "", true, "Y", "X Y"},
        {"no id", pb::kItemBox.GetText(), ids({}), "", false, "", "X Y"},
        {"damaged ids", pb::kItemBox.GetText(), text("not ids"), "", false, "", "X Y"},
        {"plain text", pb::kPlainText.GetText(), text("dropped"), "", false, "", "- X Y"},
        {"an image file", pb::kFileNames.GetText(), text(image), "", false, "", "X Y photo.png"},
        {"an image whose content is refused", pb::kFileNames.GetText(), text(image), "SetListItemScrap", false, "", "X Y"},
    };
    for (const auto& row : cases) {
        const std::list<SVUUID> before = board->GetItemIDs();
        // Copies of the rectangles, so that a move shows as a difference after the drop.
        std::vector<std::pair<SVUUID, SVGenericRect<int>>> rects;
        for (const SVUUID& id : before)
            rects.emplace_back(id, Item(id).GetRect());
        std::optional<RecordingBoardCmdDelegate> refusing(std::in_place, *board);
        refusing->refused = {row.refused};
        board->SetLastMousePoint({2000, 2000});
        EXPECT_EQ(board->DropData({{row.type, row.data}}, {110, 110}, {150, 190}, true), row.answer) << row.what;
        refusing.reset();
        std::string moved;
        for (const auto& [id, rect] : rects) {
            if (Item(id).GetRect() != rect)
                moved += ListItem(id)->FindAttribute(a::Title)->GetValue();
        }
        EXPECT_EQ(moved, row.moved) << row.what;
        std::vector<std::string> titles;
        for (const SVUUID& id : board->GetItemIDs()) {
            const auto* title = ListItem(id)->FindAttribute(a::Title);
            titles.push_back(title && !title->GetValue().empty() ? title->GetValue() : "-");
        }
        // Sorted so that the place of a new item does not matter. The order is by byte: "-" before
        // capitals, capitals before small letters, hence "X Y photo.png".
        std::sort(titles.begin(), titles.end());
        std::string all;
        for (const std::string& title : titles)
            all += (all.empty() ? "" : " ") + title;
        EXPECT_EQ(all, row.titles) << row.what;
        // Back to the two beats where they were.
        for (const SVUUID& id : board->GetItemIDs()) {
            // The new item is taken out through the script's list alone; were it left on the
            // board, the next row's titles would show it.
            if (std::find(before.begin(), before.end(), id) == before.end())
                Script().RemoveListItemFromList(board->GetID(), id);
        }
        for (const auto& [id, rect] : rects)
            Item(id).SetRect(rect);
    }
}

// The whole road: three items copied from one script's board paste on another script's board and
// into its script text; a pasted item is then dragged, resized and the board panned, each drag an
// undo step that undoing takes back.
TEST_F(BoardClipboardTest, CopiedItemsPasteOnABoardAndIntoTheTextThenDragResizeAndPanWithUndo)
{
    // Each new beat goes in front of the earlier ones, so the board lists them as Three, Two, One,
    // and the paste keeps that order.
    for (const auto& [title, x] : {std::pair{"One", 100}, std::pair{"Two", 400}, std::pair{"Three", 700}})
        board->SelectItem(Titled(title, {x, 100, 200, 100}));
    board->Copy();
    otherBoard->Paste({0, 0});
    ASSERT_EQ(Titles(*otherBoard), "Three Two One");
    sv::boards::InstallBoardTransfer();
    SVSPText& text = other->Text();
    // An empty selection at the end of the text, so the paste adds to the script and replaces none
    // of it.
    text.SetSelection(SVRangeSpec(text.GetTextSize(), text.GetTextSize()), false);
    ASSERT_TRUE(SVScriptPasteCommand(&text).Execute());
    // The conversions outlive the test, so the hook is cleared as soon as the paste is done.
    SVClipboardConversions::Get().listItemPaste = nullptr;
    const std::string script = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    // The text runs in the order the items were made, the reverse of the board's front-first list.
    EXPECT_LT(script.find("One"), script.find("Two"));
    EXPECT_LT(script.find("Two"), script.find("Three"));

    // The front item, which is the one titled Three.
    const SVUUID one = otherBoard->GetItemIDs().front();
    const SVGenericRect<int> start = otherBoard->FindItem(one)->GetRect();
    const SVGenericRect<int> visible{0, 0, 4000, 4000};
    const auto press = [](SVGenericPoint<int> at) {
        return SVMouseEvent(false, false, false, 0, SVMouseEvent::kLeftButton, at, 1);
    };
    const auto drag = [&](int boundary, SVGenericPoint<int> from, SVGenericPoint<int> to) {
        // Recording starts before the button goes down, so the step keeps the rectangle from
        // before the drag. The boundary is set after the press and before the first movement, so
        // the whole drag works on the one given, with 0 used for moving the item.
        otherBoard->StartUndoRecording(otherBoard.get(), 1059);
        otherBoard->MouseDown(press(from));
        otherBoard->SetBoundary(boundary);
        otherBoard->MouseDragged(press({from.x + 1, from.y}), visible);
        otherBoard->MouseDragged(press(to), visible);
        otherBoard->MouseUp(press(to));
    };
    const SVGenericPoint<int> inside{start.x + 10, start.y + 10};
    drag(0, inside, {inside.x + 200, inside.y + 160});
    const SVGenericRect<int> moved = otherBoard->FindItem(one)->GetRect();
    // Snapped to half the grid.
    EXPECT_NEAR(moved.y, start.y + 160, 20);
    // Starts two units inside the right edge and ends 200 beyond it, so the item gets wider.
    drag(sv::display::kBoundaryRightEdge, {moved.Right() - 2, moved.y + 10}, {moved.Right() + 200, moved.y + 10});
    EXPECT_GT(otherBoard->FindItem(one)->GetRect().width, moved.width);
    // Emptied so that the last entry read below comes from the pan.
    otherView->log.clear();
    // The space key is held from before the press until after the release, which makes the drag
    // pan the view instead of working on an item.
    otherBoard->KeyDown(SVKeyEvent(SVKey::FromText(" ")));
    otherBoard->MouseDown(press({5, 5}));
    otherBoard->MouseDrag({5, 5}, visible);
    otherBoard->MouseDrag({105, 5}, visible);
    otherBoard->MouseUp(press({105, 5}));
    otherBoard->KeyUp();
    EXPECT_EQ(otherView->log.back(), "scroll -99,0");

    // The first undo takes back the resize, not the pan, which recorded no step; the second takes
    // back the move.
    otherOwner.manager.Undo();
    EXPECT_EQ(otherBoard->FindItem(one)->GetRect(), moved);
    otherOwner.manager.Undo();
    EXPECT_EQ(otherBoard->FindItem(one)->GetRect(), start);
}

} // namespace
