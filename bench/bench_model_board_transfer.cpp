// The board's copy, paste and drag over a board of 1,000 beats (40 columns of 25, 240 by 100 each,
// 10 apart) in a script of the benchmarks' set-up, with the default delegate as its only view
// (visible area 1,920 by 1,080) and a clipboard in memory:
// - BM_BoardCopy1000: Copy of all 1,000 selected beats, the "bCPY" stream put on the clipboard
//   (target: 20 ms);
// - BM_BoardPaste1000: Paste of that clipboard on the empty board of a second script: read, place
//   (each item added, pushed to the front and selected) and the post step (target: 100 ms);
// - BM_BoardDrop50Of1000: a drop of 50 selected beats on their own board: their ids read, 50
//   "MoveItemRect" tokens and undo notices, there and back in turn (target: 10 ms);
// - BM_BoardDragStep50: one drag step of 50 selected beats, model side (target: 1 ms).
#include "core/kernel/SVFourCharCode.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/display/SVClipboardImp.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/boards/SVDisplayBoardDelegate.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "model/scripttext/paste/SVItemBoxData.h"
#include "support/boards/TestBoard.h"

#include "BenchScriptSetUp.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;

class MemoryClipboard : public SVClipboardImp {
public:
    void PutData(const SVFourCharCode& type, const SVMemObject& block, int board) override
    {
        data[board][type.ToString()] =
            std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
    }
    std::unique_ptr<SVMemObject> GetData(const SVFourCharCode& type, int board) override
    {
        const auto found = data[board].find(type.ToString());
        if (found == data[board].end())
            return nullptr;
        auto block = std::make_unique<SVMemObject>(static_cast<int>(found->second.size()));
        block->Write(found->second.data(), static_cast<int>(found->second.size()));
        block->SetPosition(0);
        return block;
    }
    void Clear(int board) override { data.erase(board); }
    std::map<int, std::map<std::string, std::string>> data;
};

class View : public SVDisplayBoardDelegate {
public:
    std::pair<bool, SVGenericRect<int>> GetActiveVisibleArea(SVDisplayBoard&) override { return {true, {0, 0, 1920, 1080}}; }
};

struct Boards {
    Boards()
    {
        SVClipboardImp::GetInstance(std::make_unique<MemoryClipboard>());
        SVBoardTransfer::Install(std::make_unique<SVBoardClipboard>());
        script = MakeBenchScript();
        target = MakeBenchScript();
        board = kind.Of(*script);
        pasted = kind.Of(*target);
        for (auto* loaded : {script.get(), target.get()})
            SVNotificationCenter::GetInstance().PostNotification("document has finished opening", loaded);
        for (TestBoard* each : {board.get(), pasted.get()}) {
            each->AddDelegate(view);
            each->SetDisplayArea({0, 0, 24000, 10000});
        }
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row)
                ids.push_back(board->AddBeat({column * 250, row * 110, 240, 100}));
        }
    }
    ~Boards()
    {
        SVBoardTransfer::Install(nullptr);
        SVClipboardImp::Reset();
    }
    void Select(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            board->SelectItem(ids[i]);
    }
    TestBoardKind kind{1, SVListKind::Plotwall};
    std::unique_ptr<SVScript> script;
    std::unique_ptr<SVScript> target;
    std::shared_ptr<TestBoard> board;
    std::shared_ptr<TestBoard> pasted;
    std::shared_ptr<View> view = std::make_shared<View>();
    std::vector<SVUUID> ids;
};

void BM_BoardCopy1000(benchmark::State& state)
{
    Boards bench;
    bench.Select(bench.ids.size());
    bench.board->Copy();
    if (!SVClipboardImp::GetInstance()->HasData(sv::pasteboard::kItemBox, 0)) {
        state.SkipWithError("the copy put nothing on the clipboard");
        return;
    }
    for (auto _ : state)
        bench.board->Copy();
}
BENCHMARK(BM_BoardCopy1000)->Unit(benchmark::kMillisecond);

void BM_BoardPaste1000(benchmark::State& state)
{
    Boards bench;
    bench.Select(bench.ids.size());
    bench.board->Copy();
    for (auto _ : state) {
        bench.pasted->Paste({0, 0});
        state.PauseTiming();
        if (bench.pasted->GetItemCount() != 1000) {
            state.SkipWithError("the paste did not place 1,000 beats");
            break;
        }
        bench.pasted->UnSelectAll();
        for (const SVUUID& id : bench.pasted->GetItemIDs())
            bench.target->RemoveListItem(id);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardPaste1000)->Unit(benchmark::kMillisecond);

void BM_BoardDrop50Of1000(benchmark::State& state)
{
    Boards bench;
    bench.Select(50);
    SVMemObject dragged;
    SVItemBoxData::Write(std::vector<SVUUID>(bench.ids.begin(), bench.ids.begin() + 50), dragged);
    const auto data = std::make_shared<SVMemObject>(dragged);
    bool out = true;
    for (auto _ : state) {
        bench.board->DropData({{sv::pasteboard::kItemBox.GetText(), data}}, out ? SVGenericPoint<int>{5, 5} : SVGenericPoint<int>{125, 205},
                              out ? SVGenericPoint<int>{125, 205} : SVGenericPoint<int>{5, 5}, true);
        out = !out;
    }
}
BENCHMARK(BM_BoardDrop50Of1000)->Unit(benchmark::kMillisecond);

void BM_BoardDragStep50(benchmark::State& state)
{
    Boards bench;
    bench.Select(50);
    bool out = true;
    for (auto _ : state) {
        bench.board->DragSelected(out ? SVGenericPoint<int>{0, 0} : SVGenericPoint<int>{40, 40},
                                  out ? SVGenericPoint<int>{40, 40} : SVGenericPoint<int>{0, 0});
        out = !out;
    }
}
BENCHMARK(BM_BoardDragStep50)->Unit(benchmark::kMicrosecond);

} // namespace
