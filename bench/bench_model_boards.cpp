// The board's hit test, lasso and single selection over a board of 1,000 beats (40 columns of 25,
// 240 by 100 each, 10 apart) in a script of the benchmarks' set-up, with the default delegate as
// its only view:
// - BM_BoardFindItemAtPoint1000: the point lies in the back-most beat, so the walk passes every
//   item (target: 20 µs);
// - BM_BoardLassoStep1000: one lasso step that toggles 300 beats (20 columns of 15) and sends one
//   selection message; the steps go out and back in turn (target: 1 ms);
// - BM_BoardSelectSingleItem1000: one beat made the only selection (its token, the three stores,
//   the restacking and the message), two beats in turn (target: 50 µs).
#include "model/boards/SVDisplayBoardDelegate.h"
#include "support/boards/TestBoard.h"

#include "BenchScriptSetUp.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBoardColumns = 40;
constexpr int kBoardRows = 25;
constexpr int kWidth = 240;
constexpr int kHeight = 100;
constexpr int kGap = 10;

struct BoardOf1000 {
    BoardOf1000()
    {
        script = MakeBenchScript();
        board = kind.Of(*script);
        board->AddDelegate(SVDisplayBoardDelegate::GetDefault());
        for (int column = 0; column < kBoardColumns; ++column) {
            for (int row = 0; row < kBoardRows; ++row)
                ids.push_back(board->AddBeat(
                    {column * (kWidth + kGap), row * (kHeight + kGap), kWidth, kHeight}));
        }
    }
    TestBoardKind kind{1, SVListKind::Plotwall};
    std::unique_ptr<SVScript> script;
    std::shared_ptr<TestBoard> board;
    std::vector<SVUUID> ids;
};

void BM_BoardFindItemAtPoint1000(benchmark::State& state)
{
    BoardOf1000 bench;
    // Added first, it stands at the back.
    const SVUUID back = bench.ids.front();
    const SVGenericPoint<int> point{kWidth / 2, kHeight / 2};
    if (bench.board->GetItemCount() != 1000 || bench.board->GetItemIDs().back() != back ||
        !bench.board->FindItemAtPoint(point) || bench.board->FindItemAtPoint(point)->GetID() != back) {
        state.SkipWithError("the point is not on the back-most of 1,000 beats");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.board->FindItemAtPoint(point));
}
BENCHMARK(BM_BoardFindItemAtPoint1000)->Unit(benchmark::kMicrosecond);

void BM_BoardLassoStep1000(benchmark::State& state)
{
    BoardOf1000 bench;
    TestBoard& board = *bench.board;
    const SVGenericPoint<int> out{20 * (kWidth + kGap) - kGap - 5, 15 * (kHeight + kGap) - kGap - 5};
    const SVGenericPoint<int> back{-3, -3};
    board.BeginLasso({-5, -5});
    board.TrackLasso(out);
    if (board.GetSelectedItemIDs(true).size() != 300) {
        state.SkipWithError("the lasso does not take 300 beats");
        return;
    }
    board.TrackLasso(back);
    if (!board.GetSelectedItemIDs(true).empty()) {
        state.SkipWithError("the lasso does not give the 300 beats back");
        return;
    }
    bool outward = true;
    for (auto _ : state) {
        board.TrackLasso(outward ? out : back);
        outward = !outward;
    }
    board.EndLasso();
}
BENCHMARK(BM_BoardLassoStep1000)->Unit(benchmark::kMicrosecond);

void BM_BoardSelectSingleItem1000(benchmark::State& state)
{
    BoardOf1000 bench;
    TestBoard& board = *bench.board;
    const std::shared_ptr<SVListItem> first = board.FindListItem(bench.ids[10]);
    const std::shared_ptr<SVListItem> second = board.FindListItem(bench.ids[900]);
    if (!board.SelectSingleItem(first) || board.GetSelectedItemIDs(true).size() != 1) {
        state.SkipWithError("the beat is not selected alone");
        return;
    }
    bool toSecond = true;
    for (auto _ : state) {
        board.SelectSingleItem(toSecond ? second : first);
        toSecond = !toSecond;
    }
}
BENCHMARK(BM_BoardSelectSingleItem1000)->Unit(benchmark::kMicrosecond);

} // namespace
