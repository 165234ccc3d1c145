// The Arcway of the generated 120-page script (bench/gen_svx) with 400 beats in three lanes:
// - BM_ArcwayOpen120Pages: a new Arcway built from the script: lanes, pages, scene cards, the
//   caret's marker and the 400 beats placed (target: 50 ms);
// - BM_ArcwayRelayout150Pages: the page axis of 150 pages made again, the cards and beats placed
//   again (target: 15 ms);
// - BM_ArcwayScriptLocation: the caret's marker moved to the selection (target: 0.2 ms);
// - BM_ArcwayDropBeats: a hierarchy of five beats dropped along its lane onto 200 beats, 100 of
//   them pushed (target: 30 ms);
// - BM_ArcwayDrawBackground150Pages: lanes, ruler and grid at 100 % and at 400 % (target: 2 ms).
#include "BenchGeneratedScript.h"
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

constexpr int kBeats = 400;

struct Arcway120 {
    Arcway120()
    {
        SVArcwayDisplayBoard::RegisterBoardKind();
        document = bench_generated::Script120Pages();
        script = document ? document->GetScript() : nullptr;
        board = script ? std::dynamic_pointer_cast<SVArcwayDisplayBoard>(script->GetBoard(0, 0)) : nullptr;
        if (!board)
            return;
        if (!board->IsInitialized())
            board->InitFromScript();
        board->SetDisplayArea({0, 0, 0, 300});
        lanes = ThreeLanes();
        board->SetOutlineLanes(lanes);
        for (int i = 0; i < kBeats; ++i)
            beats.push_back(Place(static_cast<std::size_t>(i % 3), 0.3 * i, 0.25));
    }
    SVArcwayDisplayBoard::Lanes ThreeLanes() const
    {
        SVArcwayDisplayBoard::Lanes made;
        for (const SVArcwayLaneInfo& lane : board->GetLanes())
            if (!lane.isScriptLane)
                made.push_back(lane);
        if (const SVElement* third = script->GetElementList().FindElement("Outline 3"); third && third->GetParagraphSpec())
            made.emplace_back(third->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID(), third->GetOutlineLevel(),
                              "Outline 3");
        return made;
    }
    SVUUID Place(std::size_t lane, double start, double length)
    {
        const auto made = board->CreateNewItem(SVItemType::Beat, -1);
        if (!made.first)
            return SVUUID::Nil();
        const int style = board->GetLanes().at(std::min(lane, board->GetLanes().size() - 2)).styleID;
        const double eighths = 8.0 * length;
        board->UpdateBeatPageGoal(made.first->GetID(), &eighths, &style, 8.0 * start);
        board->PushListItemToFront(made.first->GetID(), false);
        return made.first->GetID();
    }

    SVSPDocument* document = nullptr;
    SVScript* script = nullptr;
    std::shared_ptr<SVArcwayDisplayBoard> board;
    SVArcwayDisplayBoard::Lanes lanes;
    std::vector<SVUUID> beats;
};

Arcway120& Fixture()
{
    static Arcway120 fixture;
    return fixture;
}

void BM_ArcwayOpen120Pages(benchmark::State& state)
{
    Arcway120& fixture = Fixture();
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
}
BENCHMARK(BM_ArcwayOpen120Pages)->Unit(benchmark::kMillisecond);

void BM_ArcwayRelayout150Pages(benchmark::State& state)
{
    Arcway120& fixture = Fixture();
    if (!fixture.board) {
        state.SkipWithError("no Arcway");
        return;
    }
    fixture.script->SetTargetScriptLength(150);
    for (auto _ : state)
        fixture.board->CalculatePages(-1);
    state.counters["eighths"] = fixture.board->GetPageCount();
    fixture.script->SetTargetScriptLength(120);
}
BENCHMARK(BM_ArcwayRelayout150Pages)->Unit(benchmark::kMillisecond);

void BM_ArcwayScriptLocation(benchmark::State& state)
{
    Arcway120& fixture = Fixture();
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
    Arcway120& fixture = Fixture();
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
    Arcway120& fixture = Fixture();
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
    fixture.script->SetTargetScriptLength(120);
    board.CalculatePages(-1);
}
BENCHMARK(BM_ArcwayDrawBackground150Pages)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
