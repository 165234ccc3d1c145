#include "model/boards/commands/BoardCommandsFixture.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/app/SVApp.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVColorPickerFactory.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/services/events/SVEvent.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/boards/SVBoardCommandTable.h"
#include "model/boards/commands/SVInsertBeatCommand.h"
#include "model/boards/commands/SVSendTextToScriptCommand.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVPickingContextMenus.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/recording/SVRecordingCommandUIObject.h"

#include <stdexcept>

namespace {

namespace a = sv::attributes;

SVGenericRect<int> RectOf(SVDisplayBoard& board, const SVUUID& id) { return board.FindItem(id)->GetRect(); }

class BoardCommandsTest : public BoardCommandsFixture {};

// Three beats with the tops 300, 100 and 200 become a column in the order of their tops, each 20
// below the one before at the left of the topmost, as one step; a column that would cross the
// bottom of the area stops with the column alert, and its step puts back the one move it made.
TEST_F(BoardCommandsTest, MakeColumnStacksByTopAndStopsAtTheEdge)
{
    const SVUUID low = AddBeat({400, 300, 240, 100});
    const SVUUID top = AddBeat({100, 100, 240, 100});
    const SVUUID mid = AddBeat({700, 200, 240, 100});
    SelectOnly({low, top, mid});
    owner.manager.ClearUndoStacks();
    EXPECT_TRUE(board->ExecuteCommand(2860));
    EXPECT_EQ(RectOf(*board, top), (SVGenericRect<int>{100, 100, 240, 100}));
    EXPECT_EQ(RectOf(*board, mid), (SVGenericRect<int>{100, 220, 240, 100}));
    EXPECT_EQ(RectOf(*board, low), (SVGenericRect<int>{100, 340, 240, 100}));
    EXPECT_EQ(owner.manager.GetUndoTitle(), "Undo Make Column");
    EXPECT_TRUE(alerts->alerts.empty());

    const int bottom = SVBeatDisplayBoard::kDisplayArea.height;
    board->FindItem(top)->SetRect({100, bottom - 230, 240, 100});
    board->FindItem(mid)->SetRect({400, bottom - 200, 240, 100});
    board->FindItem(low)->SetRect({700, bottom - 150, 240, 100});
    owner.manager.ClearUndoStacks();
    board->ExecuteCommand(2860);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message,
              "Not all beats could be arranged because the column encountered the edge of the plotwall.");
    EXPECT_EQ(RectOf(*board, mid), (SVGenericRect<int>{100, bottom - 110, 240, 100}));
    EXPECT_EQ(RectOf(*board, low).x, 700);
    owner.manager.Undo();
    EXPECT_EQ(RectOf(*board, mid), (SVGenericRect<int>{400, bottom - 200, 240, 100}));
}

// Cascading four beats from (100, 100) with the grid of 40 puts the last selected there and the
// first selected at (160, 160), frontmost; "To Grid" snaps (31, 49) to (40, 40) and unselects.
TEST_F(BoardCommandsTest, CascadeAndToGrid)
{
    std::vector<SVUUID> beats;
    for (int i = 0; i < 4; ++i)
        beats.push_back(AddBeat({1000 + 300 * i, 500, 240, 100}));
    SelectOnly(beats);
    board->SetSnapToGrid(false);
    SVPickingContextMenus menus;
    menus.choice = 2859;
    // The menu was opened by a click at (100, 100).
    board->SetLastMousePoint({100, 100});
    board->ShowContextMenu({100, 100}, nullptr);
    EXPECT_EQ(RectOf(*board, beats.back()).x, 100);
    EXPECT_EQ(RectOf(*board, beats.front()), (SVGenericRect<int>{160, 160, 240, 100}));
    EXPECT_EQ(board->GetItemIDs().front(), beats.front());

    const SVUUID loose = AddBeat({31, 49, 240, 100});
    SelectOnly({loose});
    board->ExecuteCommand(2857);
    EXPECT_EQ(RectOf(*board, loose), (SVGenericRect<int>{40, 40, 240, 100}));
    EXPECT_TRUE(board->GetSelectedItemIDs(true).empty());
}

// The menu on empty board with nothing selected and an empty clipboard; with two selected beats
// not linked to each other the link group is shown with Disconnect and the colours disabled.
TEST_F(BoardCommandsTest, ContextMenuEntriesFollowTheSelection)
{
    const SVUUID x = AddBeat({100, 100, 240, 100});
    const SVUUID y = AddBeat({500, 100, 240, 100});
    SVPickingContextMenus menus;
    board->UnSelectAll();
    board->ShowContextMenu({50, 50}, nullptr);
    EXPECT_EQ(menus.Titles(), (std::vector<std::string>{"New Beat", "New Beat from Image...", "-", "(Cut)", "(Copy)",
                                                       "(Paste)", "-", "Beats Show>"}));
    SelectOnly({x, y});
    board->ShowContextMenu({50, 50}, nullptr);
    ASSERT_TRUE(menus.Find(50100));
    EXPECT_FALSE(menus.Find(50100)->IsEnabled());
    EXPECT_FALSE(menus.Find(100000 + SVColorMenuMgr::kCustomID)->IsEnabled());
    EXPECT_TRUE(menus.Find(2861)->IsEnabled());
    EXPECT_FALSE(menus.Find(2850)->IsEnabled());
    // Beats that show different parts tick no display entry.
    board->FindItem(x)->ReplaceAttributes({&a::Title});
    board->ShowContextMenu({50, 50}, nullptr);
    for (const int id : {50120, 50121, 50122})
        EXPECT_FALSE(menus.Find(id)->IsChecked()) << id;
}

// A command that fails still answers that the board knows it, and the failure is told to every
// view; an unknown id answers false.
TEST_F(BoardCommandsTest, AFailedCommandIsToldToTheViews)
{
    struct Failing : SVCommandImp {
        bool Execute() override { throw std::runtime_error("out of paper"); }
    };
    struct FailureView : RecordingBoardDelegate {
        void DidFailCommand(SVDisplayBoard&, std::exception_ptr error) override
        {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                told.push_back(failure.what());
            }
        }
        std::vector<std::string> told;
    };
    SVBoardCommandTable::Register(99001, [](SVDisplayBoard&, int) { return std::make_unique<Failing>(); });
    auto failures = std::make_shared<FailureView>();
    board->AddDelegate(failures);
    EXPECT_TRUE(board->ExecuteCommand(99001));
    EXPECT_EQ(failures->told, (std::vector<std::string>{"out of paper"}));
    EXPECT_FALSE(board->ExecuteCommand(99002));
    SVBoardCommandTable::Unregister(99001);
}

// Sending beats or text to the script puts script text at the script's selection and leaves what
// the writer had on the clipboard as it was.
TEST_F(BoardCommandsTest, SendingToTheScriptKeepsTheWritersClipboard)
{
    SVClipboard::PutText("the writer's words");
    const SVUUID beat = AddBeat({100, 100, 240, 100}, "Storm");
    SelectOnly({beat});
    const int before = Script().GetText()->GetTextSize();
    EXPECT_TRUE(board->ExecuteCommand(1702));
    EXPECT_GT(Script().GetText()->GetTextSize(), before);
    const auto held = SVClipboard::GetData(SVFourCharCode("public.utf8-plain-text"));
    ASSERT_TRUE(held);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(held->GetData()), held->GetSize()), "the writer's words");

    SVScopedTestDisplayMgr display;
    display->frontScript = &Script();
    const int sent = Script().GetText()->GetTextSize();
    EXPECT_TRUE(SVSendTextToScriptCommand("Thunder.", 0).Execute());
    EXPECT_GT(Script().GetText()->GetTextSize(), sent);
    EXPECT_FALSE(SVClipboard::HasData(SVFourCharCode(SVSPText::kTextType)));
    EXPECT_TRUE(SVClipboard::HasData(SVFourCharCode("public.utf8-plain-text")));
}

// Without a Plotwall the insert commands do nothing and answer false; a cancelled image beat
// leaves no beat and no step.
TEST_F(BoardCommandsTest, InsertCommandsNeedAPlotwallAndACancelledImageLeavesNothing)
{
    EXPECT_FALSE(SVInsertBeatCommand(nullptr).Execute());
    EXPECT_FALSE(SVInsertImageBeatCommand(nullptr).Execute());
    EXPECT_FALSE(SVInsertConnectorCommand(nullptr, 50110, nullptr).Execute());
    const std::size_t count = board->GetItemIDs().size();
    owner.manager.ClearUndoStacks();
    images->answer.clear();
    EXPECT_FALSE(SVInsertImageBeatCommand(board.get()).Execute());
    EXPECT_EQ(board->GetItemIDs().size(), count);
    EXPECT_EQ(owner.manager.GetUndoCount(), 0u);
    EXPECT_EQ(images->asked, (std::vector<std::string>{"Insert Image|OK|png|jpg|jpeg|gif|tif|tiff|bmp"}));
}

// The custom colour opens the picker on the first selected beat's colour and gives the picked
// colour to every selected beat as one step.
TEST_F(BoardCommandsTest, CustomColourGoesToTheSelection)
{
    struct Picker : SVColorPicker {
        SVColor PickColor(const SVColor* start) override
        {
            *started = start ? *start : SVColor::InvalidColor();
            return SVColor::Olive();
        }
        SVColor* started;
    };
    struct Pickers : SVColorPickerFactory {
        std::unique_ptr<SVColorPicker> NewColorPicker() override
        {
            auto picker = std::make_unique<Picker>();
            picker->started = &started;
            return picker;
        }
        SVColor started;
    };
    auto made = std::make_unique<Pickers>();
    Pickers* pickers = made.get();
    SVColorPickerFactory::GetInstance(std::move(made));
    const SVUUID x = AddBeat({100, 100, 240, 100}, "x", SVColor::Red());
    const SVUUID y = AddBeat({500, 100, 240, 100}, "y", SVColor::Blue());
    SelectOnly({y, x});
    owner.manager.ClearUndoStacks();
    const SVContextMenuItem custom(std::string("Custom..."), SVColorMenuMgr::kCustomID, true, false, "color", "");
    EXPECT_TRUE(board->HandleCommand(custom, board->FindListItem(x)));
    EXPECT_EQ(pickers->started, SVColor::Blue());
    EXPECT_EQ(board->FindListItem(y)->FindAttribute(a::Color)->GetValue(), SVColor::Olive());
    EXPECT_EQ(board->FindListItem(x)->FindAttribute(a::Color)->GetValue(), SVColor::Olive());
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);
    SVColorPickerFactory::Reset();
}

// The zoom items show their level's title and are on at the board's level only; snapping shows
// its state and is enabled on the Plotwall.
TEST_F(BoardCommandsTest, ZoomAndSnapItemsShowTheBoardsState)
{
    board->SetZoomLevel(150);
    for (const auto& [id, title, on] : {std::tuple{13126, "150%", 1}, std::tuple{13125, "100%", 0}}) {
        auto item = std::make_shared<SVRecordingCommandUIObject>(id);
        EXPECT_TRUE(board->UpdateCommand(item.get()));
        EXPECT_EQ(item->title, std::optional<std::string>(title));
        EXPECT_EQ(item->state, std::optional<int>(on));
    }
    auto snap = std::make_shared<SVRecordingCommandUIObject>(2855);
    board->UpdateCommand(snap.get());
    EXPECT_EQ(snap->state, std::optional<int>(board->IsSnapToGrid() ? 1 : 0));
    EXPECT_EQ(snap->enabled, std::optional<bool>(true));
    auto unknown = std::make_shared<SVRecordingCommandUIObject>(99003);
    EXPECT_FALSE(board->UpdateCommand(unknown.get()));
}

} // namespace
