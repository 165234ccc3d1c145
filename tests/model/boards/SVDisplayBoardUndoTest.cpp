#include "model/boards/BoardFixture.h"

#include "core/services/undo/SVUndoObject.h"
#include "core/services/undo/SVUndoRecordingScope.h"

namespace {

// What a board shows: the items front first with their rectangles, and the selection.
std::string Picture(SVDisplayBoard& board)
{
    std::string text;
    for (const SVUUID& id : board.GetItemIDs()) {
        const SVGenericRect<int>& r = board.FindItem(id)->GetRect();
        text += id.ToString().substr(0, 4) + "@" + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                std::to_string(r.width) + "," + std::to_string(r.height) + " ";
    }
    text += "selected:";
    for (const SVUUID& id : board.GetSelectedItemIDs(true))
        text += " " + id.ToString().substr(0, 4);
    return text;
}

// A board step as the boards' own steps keep it: the board as it was when the step was made,
// put back when the step is performed (which keeps the board as it was then for the way back).
class BoardPictureStep : public SVUndoObject {
public:
    explicit BoardPictureStep(TestBoard& board) : mBoard(board)
    {
        for (const SVUUID& id : board.GetItemIDs())
            mItems.emplace_back(id, board.FindItem(id)->GetRect());
        const auto& selected = board.GetSelectedItemIDs(true);
        mSelected.assign(selected.rbegin(), selected.rend());
    }
    bool IsEmpty() const override { return false; }
    std::unique_ptr<SVUndoObject> Perform() override
    {
        auto inverse = std::make_unique<BoardPictureStep>(mBoard);
        mBoard.UnSelectAll();
        for (auto entry = mItems.rbegin(); entry != mItems.rend(); ++entry) {
            mBoard.PushListItemToFront(entry->first);
            mBoard.FindItem(entry->first)->SetRect(entry->second);
        }
        for (const SVUUID& id : mSelected)
            mBoard.SelectItem(id);
        return inverse;
    }

private:
    TestBoard& mBoard;
    std::vector<std::pair<SVUUID, SVGenericRect<int>>> mItems;
    std::vector<SVUUID> mSelected;
};

class BoardUndoTest : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        for (const int action : {1059, 1071})
            Script().SetUndoMaker(action, [this](SVScript&, int) { return std::make_unique<BoardPictureStep>(*board); });
    }
    // One step of board edits, recorded as the board's view records a drag.
    void Step(int action, const std::function<void()>& edits)
    {
        board->StartUndoRecording(board.get(), action);
        edits();
        board->StopUndoRecording();
    }
};

// Select, lasso, move, resize and restack, each a step: undoing them all gives the board it
// started with, and redoing them all the board it ended with.
TEST_F(BoardUndoTest, UndoingEveryEditGivesTheStartAndRedoingGivesTheEnd)
{
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    const SVUUID b = Beat("b", {400, 0, 240, 100});
    const SVUUID c = Beat("c", {800, 400, 240, 100});
    const std::string start = Picture(*board);
    SVUndoMgr& manager = owner.manager;

    Step(1059, [&] { board->SelectSingleItem(ListItem(a)); });
    Step(1059, [&] {
        board->BeginLasso({380, -10});
        board->TrackLasso({1100, 450});
        board->EndLasso();
    });
    Step(1059, [&] {
        for (const SVUUID& id : board->GetSelectedItemIDs(true))
            board->MoveItemRect(Item(id), 40, 60, {}, false);
    });
    Step(1071, [&] { board->SetItemRect(Item(c), {840, 460, 400, 200}, false); });
    Step(1059, [&] {
        board->BeginDragSelected();
        board->PushListItemToBack(a);
    });
    const std::string end = Picture(*board);
    ASSERT_NE(end, start);
    ASSERT_EQ(manager.GetUndoCount(), 5u);
    EXPECT_EQ(Names(board->GetSelectedItemIDs(true)), "[b c a]");

    while (manager.CanUndo())
        manager.Undo();
    EXPECT_EQ(Picture(*board), start);
    while (manager.CanRedo())
        manager.Redo();
    EXPECT_EQ(Picture(*board), end);
}

// A recording held open across calls tells its step the board's id, and closes when stopped.
TEST_F(BoardUndoTest, AHeldRecordingTellsItsStepTheBoard)
{
    struct Heard : SVUndoObject {
        explicit Heard(std::vector<int>& codes) : codes(codes) {}
        void Notify(int code, void*) override { codes.push_back(code); }
        bool IsEmpty() const override { return false; }
        std::vector<int>& codes;
    };
    std::vector<int> codes;
    Script().SetUndoMaker(1059, [&codes](SVScript&, int) { return std::make_unique<Heard>(codes); });
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    board->StartUndoRecording(board.get(), 1059);
    EXPECT_TRUE(board->IsUndoRecording());
    board->MoveItemRect(Item(a), 40, 0, {}, false);
    board->RemoveItem(a);
    board->StopUndoRecording();
    EXPECT_FALSE(board->IsUndoRecording());
    EXPECT_EQ(codes, (std::vector<int>{1067, 1070, 1052}));
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);
}

} // namespace
