// The Arcway of the generated script (BenchArcwayScript.h), 120 pages with 250 scenes and 400 beats
// in three lanes, and its doubled form:
// - BM_ArcwayOpen120Pages: a new Arcway built from the script: lanes, pages, scene and outline
//   cards, the caret's marker and the 400 beats placed (target: 50 ms);
// - BM_ArcwayRelayout150Pages: the page axis of 150 pages made again, the cards and beats placed
//   again (target: 15 ms); BM_ArcwayRelayoutDoubled300Pages the same for the doubled script at
//   300 pages (target: at most 2.5 times the first);
// - BM_ArcwayScriptLocation: the caret's marker moved to the selection (target: 0.2 ms);
// - BM_ArcwayDropBeats: a hierarchy of five beats dropped along its lane onto 200 beats, 100 of
//   them pushed (target: 30 ms);
// - BM_ArcwayDrawBackground150Pages: lanes, ruler and grid at 100 % and at 400 % (target: 2 ms).
#include "BenchArcwayScript.h"
#include "BenchNullGraphics.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using bench_arcway::ArcwayBench;
using bench_arcway::Doubled;
using bench_arcway::Fixture;

void BM_ArcwayOpen120Pages(benchmark::State& state)
{
    ArcwayBench& fixture = Fixture();
    if (!fixture.board) {
        state.SkipWithError("no Arcway");
        return;
    }
    const SVBeatAddedMessage added(fixture.beats);
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_shared<SVArcwayDisplayBoard>();
        const SVUUID id = SVUUID::Generate();
        state.ResumeTiming();
        board->SetScriptAndID(fixture.script, &id);
        board->InitFromScript();
        board->SetDisplayArea({0, 0, 0, 300});
        board->SetOutlineLanes(fixture.lanes);
        benchmark::DoNotOptimize(board->AddBeats(added));
        state.PauseTiming();
        board.reset();
        fixture.script->RemoveList(id);
        state.ResumeTiming();
    }
    fixture.Report(state);
}
BENCHMARK(BM_ArcwayOpen120Pages)->Unit(benchmark::kMillisecond);

void Relayout(benchmark::State& state, ArcwayBench& fixture, int target)
{
    if (!fixture.board) {
        state.SkipWithError("no Arcway");
        return;
    }
    fixture.script->SetTargetScriptLength(target);
    for (auto _ : state)
        fixture.board->CalculatePages(-1);
    state.counters["eighths"] = fixture.board->GetPageCount();
    fixture.Report(state);
    fixture.script->SetTargetScriptLength(fixture.shape.pages);
    fixture.board->CalculatePages(-1);
}

void BM_ArcwayRelayout150Pages(benchmark::State& state) { Relayout(state, Fixture(), 150); }
BENCHMARK(BM_ArcwayRelayout150Pages)->Unit(benchmark::kMillisecond);

void BM_ArcwayRelayoutDoubled300Pages(benchmark::State& state) { Relayout(state, Doubled(), 300); }
BENCHMARK(BM_ArcwayRelayoutDoubled300Pages)->Unit(benchmark::kMillisecond);

void BM_ArcwayScriptLocation(benchmark::State& state)
{
    ArcwayBench& fixture = Fixture();
    if (!fixture.board) {
        state.SkipWithError("no Arcway");
        return;
    }
    SVSPText& text = *fixture.script->GetText();
    const int middle = text.GetTextSize() / 2;
    text.SetSelection(SVRangeSpec(middle, middle + 40), false);
    for (auto _ : state)
        fixture.board->UpdateScriptLocation();
}
BENCHMARK(BM_ArcwayScriptLocation)->Unit(benchmark::kMicrosecond);

void BM_ArcwayDropBeats(benchmark::State& state)
{
    ArcwayBench& fixture = Fixture();
    if (!fixture.board) {
        state.SkipWithError("no Arcway");
        return;
    }
    SVArcwayDisplayBoard& board = *fixture.board;
    // A lane of its own: 200 beats of a quarter page from page 20, a hierarchy of five beats
    // (a root and four in the narrower lane under it) before them.
    const std::size_t lane = 0;
    std::vector<std::pair<SVUUID, double>> placed;
    const auto place = [&](std::size_t in, double start, double length) {
        const SVUUID id = fixture.Place(in, start, length);
        placed.emplace_back(id, start);
        return id;
    };
    for (int i = 0; i < 200; ++i)
        place(lane, 200.0 + 0.25 * i, 0.25);
    const SVUUID root = place(lane, 190.0, 2.0);
    for (int i = 0; i < 4; ++i)
        place(1, 190.0 + 0.5 * i, 0.25);
    const int y = board.GetLanes()[lane].rect.y + 2;
    // Dropped so that its end covers the first 100 beats of the lane.
    const int x = board.EighthsToX(8.0 * (200.0 + 25.0 - 2.0));
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& [id, start] : placed)
            if (const std::shared_ptr<SVListItem> item = board.FindListItem(id)) {
                item->SetPageGoal(8.0 * start);
                board.InitBeatLocation(item, false);
            }
        board.UnSelectAll();
        board.SelectItem(root);
        board.SetLastMousePoint({x, y});
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.DropBeats(true));
    }
    for (const auto& [id, start] : placed)
        board.RemoveItemWithID(id);
    board.CalculatePages(-1);
}
BENCHMARK(BM_ArcwayDropBeats)->Unit(benchmark::kMillisecond);

void BM_ArcwayDrawBackground150Pages(benchmark::State& state)
{
    ArcwayBench& fixture = Fixture();
    if (!fixture.board) {
        state.SkipWithError("no Arcway");
        return;
    }
    SVArcwayDisplayBoard& board = *fixture.board;
    fixture.script->SetTargetScriptLength(150);
    board.StoreZoomLevel(static_cast<double>(state.range(0)));
    board.CalculatePages(-1);
    SVGraphics graphics(std::make_shared<BenchNullGraphicsImp>());
    // The part of the strip a window shows.
    const SVGenericRect<int> visible{0, 0, 1400, board.GetDisplayArea().height};
    graphics.SetBounds(visible);
    for (auto _ : state)
        board.DrawBackground(graphics, visible);
    board.StoreZoomLevel(100.0);
    fixture.script->SetTargetScriptLength(fixture.shape.pages);
    board.CalculatePages(-1);
}
BENCHMARK(BM_ArcwayDrawBackground150Pages)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
