#include "model/boards/commands/BoardCommandsFixture.h"

#include "core/services/display/SVContextMenuItem.h"
#include "core/services/events/SVEvent.h"
#include "core/text/colors/SVColorMenuMgr.h"

#include <functional>

namespace {

namespace a = sv::attributes;

// How a command reaches the board: through the menu road (ExecuteCommand) or as the chosen
// context-menu entry on the clicked item.
enum class Road { Menu, Entry };

struct CommandCase {
    int id;
    Road road;
    // Whether running it records a step (copy, zoom, select all and snap record none).
    bool step;
    const char* name = "";
    const char* entryName = "command";
};

std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.id << (c.road == Road::Menu ? " menu" : " entry"); }

std::vector<CommandCase> Cases()
{
    std::vector<CommandCase> cases{
        {12, Road::Menu, true},      {13, Road::Menu, false},     {14, Road::Menu, true},
        {15, Road::Menu, true},      {16, Road::Menu, false},     {1702, Road::Menu, false},
        {2800, Road::Menu, true},    {2850, Road::Entry, true},   {2851, Road::Entry, true},
        {2855, Road::Menu, false},   {2857, Road::Menu, true},    {2858, Road::Menu, true},
        {2859, Road::Entry, true},   {2860, Road::Menu, true},    {2861, Road::Entry, true},
        {2862, Road::Menu, true},    {2863, Road::Entry, true},   {5013, Road::Menu, true},
        {5013, Road::Entry, true},   {50100, Road::Menu, true},   {50110, Road::Menu, true},
        {50111, Road::Menu, true},   {50112, Road::Entry, true},  {50113, Road::Menu, true},
        {50120, Road::Entry, true},  {50121, Road::Entry, true},  {50122, Road::Entry, true},
        {1425, Road::Entry, true, "", "color"},                   {100000 + 1426, Road::Entry, true, "", "color"},
    };
    for (int id = 13121; id <= 13129; ++id)
        cases.push_back({id, Road::Menu, false});
    for (int id = 51110; id <= 51113; ++id)
        cases.push_back({id, Road::Entry, true});
    return cases;
}

class BoardCommandRoundTrip : public BoardCommandsFixture, public ::testing::WithParamInterface<CommandCase> {
protected:
    void SetUp() override
    {
        BoardCommandsFixture::SetUp();
        a1 = AddBeat({100, 100, 240, 100}, "Opening", SVColor::Blue());
        b1 = AddBeat({513, 147, 240, 100}, "Turn");
        c1 = AddBeat({917, 333, 240, 100}, "Close");
        Link(a1, b1);
        // The second beat shows its title only.
        board->FindItem(b1)->ReplaceAttributes({&a::Title});
        board->FindListItem(a1)->SetPageGoal(2.0);
        images->answer = WritePng();
        // Something to paste: a copy of the third beat.
        SelectOnly({c1});
        board->Copy();
        // The context menu was opened at (700, 600), on empty board.
        board->ContextMouseUp(SVMouseEvent(false, false, false, 0, SVMouseEvent::kRightButton, {700, 600}, 1));
        SelectOnly({a1, c1, b1});
        board->SetLastMousePoint({700, 600});
        owner.manager.ClearUndoStacks();
    }
    void Run(const CommandCase& c)
    {
        if (c.road == Road::Menu) {
            EXPECT_TRUE(board->ExecuteCommand(c.id));
            return;
        }
        const SVContextMenuItem entry(std::string("entry"), c.id, true, false, c.entryName, std::string());
        EXPECT_TRUE(board->HandleCommand(entry, board->FindListItem(a1)));
    }

    SVUUID a1, b1, c1;
};

// Every command of the board and the Plotwall: running it changes the boards from A to B as one
// step; undoing it gives A byte for byte, redoing it B (commands that change no item record no
// step and leave A).
TEST_P(BoardCommandRoundTrip, UndoGivesTheBoardsBeforeAndRedoTheBoardsAfter)
{
    const CommandCase c = GetParam();
    const std::string before = BoardBytes();
    Run(c);
    const std::string after = BoardBytes();
    if (!c.step) {
        EXPECT_TRUE(after == before) << "a command without a step changed the boards";
        EXPECT_EQ(owner.manager.GetUndoCount(), 0u);
        return;
    }
    ASSERT_FALSE(after == before) << "the command changed nothing";
    ASSERT_EQ(owner.manager.GetUndoCount(), 1u);
    owner.manager.Undo();
    EXPECT_TRUE(BoardBytes() == before) << "undo";
    ASSERT_EQ(owner.manager.GetRedoCount(), 1u);
    owner.manager.Redo();
    EXPECT_TRUE(BoardBytes() == after) << "redo";
    owner.manager.Undo();
    EXPECT_TRUE(BoardBytes() == before) << "undo after redo";
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, BoardCommandRoundTrip, ::testing::ValuesIn(Cases()));

} // namespace
