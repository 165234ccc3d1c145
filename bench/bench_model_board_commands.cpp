// The board commands and their undo over the real Plotwall of a script of the benchmarks' set-up
// (its steps recorded in an undo manager, a view showing 1,920 by 1,080):
// - BM_BoardUndoRedoRemove1000: the undo, then the redo, of the deletion of 1,000 beats as one
//   step (target: 50 ms);
// - BM_BoardArrangeColumn100: 100 selected beats made a column ("Make Column", one step with 100
//   "SetItemRect" tokens), from two start points in turn (target: 5 ms);
// - BM_PlotwallContextMenuBuild: the Plotwall's context menu with 100 of 1,000 beats selected and
//   50 links among them: its entries, ticks and enabled flags (target: 1 ms);
// - BM_BoardValidateAllCommands: the validation of every id of the board command table, with
//   Cut, Copy, Paste and Clear, with 100 beats selected (target: 1 ms);
// - BM_PlotwallReplaceAll1000: Replace All over 1,000 beats whose titles hold one match each
//   (1,000 replacements, each through its "SetListItemString" token), "Night" and "Dusk" in turn
//   (target: 500 ms).
#include "core/services/commands/SVCommand.h"
#include "core/services/events/SVEvent.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "model/boards/SVDisplayBoardDelegate.h"
#include "model/boards/SVItem.h"
#include "model/boards/commands/SVBoardCommands.h"
#include "model/boards/commands/SVPlotwallContextMenu.h"
#include "model/boards/commands/SVPlotwallFindReplace.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"

#include "BenchScriptSetUp.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Each benchmark here builds its own Plotwall, brings the board to a known state outside the timed
// loop, repeats one board operation, and checks the outcome, so that a wrong result is reported as
// an error instead of a time. Plotwall joins a script, its board, a view and an undo manager, and
// keeps the beats' ids in creation order, by which the benchmarks select and look them up. Where
// an operation would leave nothing to do the second time, the loop alternates between two opposite
// forms of it.
class CommandsView : public SVDisplayBoardDelegate {
public:
    std::pair<bool, SVGenericRect<int>> GetActiveVisibleArea(SVDisplayBoard&) override { return {true, {0, 0, 1920, 1080}}; }
};

// A command entry held in memory. Title and state are merely stored; the enabled flag goes to the
// base class as the validation answer.
class ValidatedItem : public SVCommandUIObjectImp {
public:
    explicit ValidatedItem(int id) : mID(id) {}
    void SetTitle(const std::string& title) override { mTitle = title; }
    std::string GetTitle() const override { return mTitle; }
    void SetEnabled(bool enabled) override { SetValidationAnswer(enabled); }
    void SetState(int state) override { mState = state; }
    int GetCommandID() const override { return mID; }

private:
    int mID;
    std::string mTitle;
    int mState = 0;
};

// Member order matters: the script is made with the address of owner, so owner is declared first
// and destroyed last, after the board and the script.
struct Plotwall {
    struct Owner : SVUndoable {
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        // Mutable because the const GetUndoMgr hands out a pointer through which the manager is
        // changed.
        mutable SVUndoMgr manager;
    };

    explicit Plotwall(int beats)
    {
        SVBeatDisplayBoard::RegisterBoardKind();
        sv::boards::InstallBoardCommands();
        script = MakeBenchScript(&owner);
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", script.get());
        board = std::dynamic_pointer_cast<SVBeatDisplayBoard>(script->GetBoard(1, 0));
        board->AddDelegate(view);
        // Forty beats to a row, with gaps of 10 both ways, so none overlap: beat 41 lies in column
        // 1, row 1, at (250, 110).
        for (int i = 0; i < beats; ++i)
            ids.push_back(board->CreateItemInRect({(i % 40) * 250, (i / 40) * 110, 240, 100}, SVItemType::Beat,
                                                  SVUUID::Generate()));
        // Drops the steps recorded while the beats were made, so a benchmark counts only its own.
        owner.manager.ClearUndoStacks();
    }
    bool Ready(std::size_t beats) const { return board && board->GetItemCount() >= static_cast<int>(beats); }
    // Replaces the selection with the first count beats in creation order; a count above the
    // number of beats selects them all.
    void Select(std::size_t count)
    {
        board->UnSelectAll();
        for (std::size_t i = 0; i < count && i < ids.size(); ++i)
            board->SelectItem(ids[i]);
    }

    Owner owner;
    std::unique_ptr<SVScript> script;
    std::shared_ptr<SVBeatDisplayBoard> board;
    std::shared_ptr<CommandsView> view = std::make_shared<CommandsView>();
    std::vector<SVUUID> ids;
};

void BM_BoardUndoRedoRemove1000(benchmark::State& state)
{
    Plotwall bench(1000);
    bench.Select(1000);
    bench.board->KeyDown(SVKeyEvent(SVKey(SVKey::kFwdDelete)));
    // The single step is essential: with several, one Undo in the loop would restore only part of
    // the beats.
    if (!bench.board->IsEmpty() || bench.owner.manager.GetUndoCount() != 1) {
        state.SkipWithError("the 1,000 beats were not deleted as one step");
        return;
    }
    // Each pass ends with the beats deleted again, which is the state the next Undo starts from.
    for (auto _ : state) {
        bench.owner.manager.Undo();
        bench.owner.manager.Redo();
    }
    // The loop ends on a Redo, so one more Undo is needed before the beats can be counted.
    bench.owner.manager.Undo();
    if (bench.board->GetItemCount() != 1000)
        state.SkipWithError("the undo did not bring the 1,000 beats back");
}
BENCHMARK(BM_BoardUndoRedoRemove1000)->Unit(benchmark::kMillisecond);

void BM_BoardArrangeColumn100(benchmark::State& state)
{
    Plotwall bench(100);
    bench.board->SetSnapToGrid(false);
    // Every pass records another step; the limit keeps the history from growing with the number of
    // passes.
    bench.owner.manager.SetUndoLimit(8);
    bench.Select(100);
    bool left = false;
    for (auto _ : state) {
        // The start point changes each pass, (600, 100) first, so the beats have to move every
        // time.
        bench.board->AlignSelectedItemsAsColumn(left ? SVGenericPoint<int>{100, 100} : SVGenericPoint<int>{600, 100});
        left = !left;
    }
    // These two beats started at x 0 and x 250, so an equal x shows that they were moved into
    // line.
    if (bench.board->FindItem(bench.ids[1])->GetRect().x != bench.board->FindItem(bench.ids[0])->GetRect().x)
        state.SkipWithError("the beats are not in one column");
}
BENCHMARK(BM_BoardArrangeColumn100)->Unit(benchmark::kMillisecond);

void BM_PlotwallContextMenuBuild(benchmark::State& state)
{
    Plotwall bench(1000);
    // Disjoint pairs 0-1, 2-3 up to 98-99 give 50 links, all inside the selection made next.
    for (int i = 0; i + 1 < 100; i += 2)
        bench.board->ConnectBeats(bench.ids[i], bench.ids[i + 1]);
    bench.Select(100);
    std::size_t entries = 0;
    for (auto _ : state) {
        const SVPlotwallContextMenu::Items items = SVPlotwallContextMenu(*bench.board).Build(nullptr);
        entries = items.size();
        benchmark::DoNotOptimize(entries);
    }
    if (entries < 10)
        state.SkipWithError("the menu misses entries");
}
BENCHMARK(BM_PlotwallContextMenuBuild)->Unit(benchmark::kMicrosecond);

void BM_BoardValidateAllCommands(benchmark::State& state)
{
    Plotwall bench(100);
    bench.Select(100);
    std::vector<int> ids{12, 13, 14, 15, 16, 1400, 1406, 1702, 2800, 5013, 50100, 50110, 50111, 50112, 50113, 50141, 50142};
    for (int id = 2855; id <= 2863; ++id)
        ids.push_back(id);
    for (int id = 13121; id <= 13129; ++id)
        ids.push_back(id);
    // The entries are made once and reused, which keeps their allocation out of the timing.
    std::vector<std::unique_ptr<ValidatedItem>> items;
    for (const int id : ids)
        items.push_back(std::make_unique<ValidatedItem>(id));
    int known = 0;
    for (auto _ : state) {
        // Reset each pass, so the check after the loop sees one pass's count: 17 listed ids and
        // two runs of nine, 35 in all.
        known = 0;
        // Counts what UpdateCommand returns, not whether the command was enabled.
        for (const auto& item : items)
            known += bench.board->UpdateCommand(item.get()) ? 1 : 0;
    }
    if (known != static_cast<int>(ids.size()))
        state.SkipWithError("an id of the table is not known");
}
BENCHMARK(BM_BoardValidateAllCommands)->Unit(benchmark::kMicrosecond);

// Gives the find and replace code its board. Only a reference is held, so the board must outlive
// the finder.
class BenchFinder : public SVPlotwallFindReplace {
public:
    explicit BenchFinder(SVBeatDisplayBoard& board) : mBoard(board) {}
    SVBeatDisplayBoard* GetBoard() const override { return &mBoard; }

private:
    SVBeatDisplayBoard& mBoard;
};

void BM_PlotwallReplaceAll1000(benchmark::State& state)
{
    Plotwall bench(1000);
    // Four characters of the id follow the word, too few to contain a second "Night", so each
    // title holds exactly one match.
    for (const SVUUID& id : bench.ids)
        bench.board->FindListItem(id)->FindAttribute(sv::attributes::Title)->SetValue("Night " + id.ToString().substr(0, 4));
    BenchFinder finder(*bench.board);
    bool night = true;
    int replaced = 0;
    for (auto _ : state) {
        // After a pass no title holds the word just searched for, so the two words swap roles to
        // keep 1,000 matches for the next.
        replaced = night ? finder.ReplaceAll("Night", "Dusk", true, false) : finder.ReplaceAll("Dusk", "Night", true, false);
        night = !night;
        if (replaced != 1000)
            break;
    }
    if (replaced != 1000)
        state.SkipWithError("Replace All did not replace 1,000 matches");
}
BENCHMARK(BM_PlotwallReplaceAll1000)->Unit(benchmark::kMillisecond);

} // namespace
