// The Arcway's lane strip over the generated script (BenchArcwayScript.h: 120 pages, 250 scenes,
// 400 beats in three lanes), its labels measured by the Qt graphics:
// - BM_ArcwayLaneDragStep250Scenes: one step of a lane dragged over the strip, the first lane
//   moved to another place and shown there on the strip and the board, its beats with it, through
//   the "OutlineEditorUpdateLanes" token and a rebuild of the labels (target: 5 ms);
// - BM_ArcwayPanelRebuildLabels: the labels of ten outline lanes and the script lane checked
//   against the element list, measured and laid out (target: 2 ms).
#include "BenchArcwayScript.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVGraphicsFactory.h"
#include "model/arcway/SVArcwayPanel.h"
#include "platform/graphics/SCGraphicsFactory.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using bench_arcway::ArcwayBench;

// Text measured as the strip measures it: Qt's fonts, offscreen.
std::unique_ptr<SVGraphics> QtGraphics()
{
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_model_arcway_panel";
        static char* argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
    }
    if (!SVGraphicsFactory::GetInstance())
        sv::platform::InstallGraphics();
    return SVGraphics::CreateScratch();
}

// The graphics for the fixture's board; null, the benchmark skipped, without a board or graphics.
std::unique_ptr<SVGraphics> BoardGraphics(benchmark::State& state, const ArcwayBench& fixture)
{
    std::unique_ptr<SVGraphics> graphics = fixture.board ? QtGraphics() : nullptr;
    if (!graphics)
        state.SkipWithError("no Arcway");
    return graphics;
}

void BM_ArcwayLaneDragStep250Scenes(benchmark::State& state)
{
    ArcwayBench& fixture = bench_arcway::Fixture();
    const std::unique_ptr<SVGraphics> graphics = BoardGraphics(state, fixture);
    if (!graphics)
        return;
    SVArcwayDisplayBoard& board = *fixture.board;
    const std::shared_ptr<SVArcwayPanel> panel = SVArcwayPanel::Create(fixture.board);
    board.SetPanel(panel);
    panel->RebuildLabels(*graphics);
    panel->BeginLaneDrag(0);
    int step = 0;
    for (auto _ : state)
        panel->DragLaneTo(1 + step++ % 2);
    panel->EndLaneDrag(true);
    state.counters["lanes"] = static_cast<double>(board.GetLanes().size());
    state.counters["beats"] = static_cast<double>(fixture.beats.size());
    fixture.Report(state);
}
BENCHMARK(BM_ArcwayLaneDragStep250Scenes)->Unit(benchmark::kMillisecond);

void BM_ArcwayPanelRebuildLabels(benchmark::State& state)
{
    ArcwayBench& fixture = bench_arcway::Fixture();
    const std::unique_ptr<SVGraphics> graphics = BoardGraphics(state, fixture);
    if (!graphics)
        return;
    SVArcwayDisplayBoard& board = *fixture.board;
    SVScript& script = *fixture.script;
    // Ten outline lanes: the three of the fixture and seven for copies of "Outline 3".
    SVArcwayDisplayBoard::Lanes lanes = fixture.lanes;
    const SVElement* third = script.GetElementList().FindElement("Outline 3");
    for (int i = static_cast<int>(lanes.size()); i < 10 && third; ++i) {
        const SVElement* made = script.AddElement(*third, "Act Line " + std::to_string(i));
        if (made && made->GetParagraphSpec())
            lanes.emplace_back(made->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID(),
                               made->GetOutlineLevel(), made->GetName());
    }
    board.SetOutlineLanes(lanes);
    const std::shared_ptr<SVArcwayPanel> panel = SVArcwayPanel::Create(fixture.board);
    board.SetPanel(panel);
    panel->RebuildLabels(*graphics);
    for (auto _ : state)
        panel->RebuildLabels(*graphics);
    state.counters["lanes"] = panel->GetLaneCount();
    state.counters["width"] = panel->GetPanelWidth();
    board.SetOutlineLanes(fixture.lanes);
}
BENCHMARK(BM_ArcwayPanelRebuildLabels)->Unit(benchmark::kMicrosecond);

} // namespace
