// The navigator over the 120-page generated script (bench/gen_svx), headless, with the scenes
// tab shown (its table the tags delegate's, the navigator's scenes tab) and the cast-list pane as
// the window's bottom pane:
// - BM_NavigatorKeystroke120Pages: what the navigator adds to a typed character: the text's
//   update through the scenes table's incremental refresh, the buffered text and selection
//   messages through the navigator window and the cast-list pane; no full scene-list rebuild
//   (target: 1 ms);
// - BM_NavigatorDocumentSwitch4Tabs: another document of four tabs comes to the front: the panels
//   rebuilt from its records, the window controller's panels initialised and the selected tab's
//   table built (target: 15 ms);
// - BM_CastListPaneRefresh: the cast-list pane reloads the current scene (target: 0.5 ms).
#include "BenchGeneratedScript.h"
#include "BenchNavigatorDocuments.h"
#include "model/navigator/NavigatorPanes.h"
#include "model/tables/TestDynamicTable.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/script/SVTableSettings.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/delegates/SVTagsDynamicTableDelegate.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace navigatortest;
namespace v2 = sv::navigator::v2;

using bench_navigator::First;
using bench_navigator::Second;
using BenchWindow = bench_navigator::NavigatorDocument;

// The navigator with its window controller, whose selected tab's table is built whenever the
// panels are initialised; the front window as the benchmark sets it.
class BenchNavigator {
public:
    BenchNavigator()
    {
        auto made = std::make_unique<NavigatorDisplay>();
        display = made.get();
        SVDisplayMgr::GetInstance(std::move(made));
        delegate->onInitialize = [this] { BuildSelectedTable(); };
        navigator.SetDelegate(delegate);
    }
    ~BenchNavigator()
    {
        SVNavigatorPalette::Reset();
        dynamic.reset();
        SVDisplayMgr::Reset();
    }
    void Front(BenchWindow& window)
    {
        display->frontDocument = window.document;
        display->frontScript = window.document->GetScript();
        display->activePane = &window.pane;
    }
    void BuildSelectedTable()
    {
        delegate->dynamic = nullptr;
        dynamic.reset();
        const v2::SVNavigatorPanel* selected = navigator.GetSelectedPanel();
        if (!selected)
            return;
        table = std::make_shared<TestDynamicTable>(selected->id, selected->type, new SVTagsDynamicTableDelegate());
        table->ApplyColumns();
        table->ApplySort();
        table->Update();
        dynamic = std::make_unique<SVDynamic>(selected->id, table);
        delegate->dynamic = dynamic.get();
    }

    NavigatorDisplay* display = nullptr;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    v2::SVNavigator navigator;
    std::shared_ptr<TestDynamicTable> table;
    std::unique_ptr<SVDynamic> dynamic;
};

// Whether the generated scripts could be written and read (which starts the text engine the
// panes' fields need); the benchmark is skipped otherwise.
bool HaveScripts(benchmark::State& state)
{
    if (First().document && Second().document)
        return true;
    state.SkipWithError("the generated script could not be written or read");
    return false;
}

// Counts the scene-list rebuilds the script announces.
class RebuildCounter : public SVObserver {
public:
    RebuildCounter() { SVNotificationCenter::GetInstance().AddObserver(this, "did rebuild scene list"); }
    ~RebuildCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

void BM_NavigatorKeystroke120Pages(benchmark::State& state)
{
    if (!HaveScripts(state))
        return;
    BenchWindow& window = First();
    BenchNavigator bench;
    bench.Front(window);
    TestCastList castList;
    castList.AttachToPane(&window.pane);
    bench.navigator.SyncPanelsToActiveScript(true);
    auto made = std::make_unique<FakeNavWindow>(bench.navigator);
    FakeNavWindow& live = *made;
    SVNavigatorPalette::GetInstance(std::move(made));
    live.bottomPane = &castList;
    live.Show();

    SVScript& script = *window.document->GetScript();
    SVSPText& text = *script.GetText();
    const SVScene scene = script.GetScene(window.pane.selected.front());
    const int caret = scene.GetHeadingParagraphRange().end;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    RebuildCounter rebuilds;
    int typed = 0;
    int rebuildsWhileTimed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        text.InsertText("x", SVRangeSpec(caret + typed), false, false);
        ++typed;
        text.SetSelection(SVRangeSpec(caret + typed), false);
        script.ForceBuildSceneList();
        // The text is laid out again before its update is announced, as its view draws it first.
        benchmark::DoNotOptimize(text.GetPageLabelAt(SVPositionSpec(caret), 0));
        const int before = rebuilds.count;
        state.ResumeTiming();
        centre.PostNotificationWithInfo("Text Updated Range", std::to_string(caret + typed), &text);
        centre.PostNotification("Buffered Text Changed Message", &text);
        centre.PostNotification("Buffered Selection Change Message", &window.pane);
        state.PauseTiming();
        rebuildsWhileTimed += rebuilds.count - before;
        state.ResumeTiming();
    }
    state.counters["scene list rebuilds"] = benchmark::Counter(rebuildsWhileTimed, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = bench.table ? bench.table->GetRowCountShown() : 0;
    text.DeleteText(SVRangeSpec(caret, caret + typed), false);
    script.ForceBuildSceneList();
}
BENCHMARK(BM_NavigatorKeystroke120Pages)->Unit(benchmark::kMicrosecond);

void BM_NavigatorDocumentSwitch4Tabs(benchmark::State& state)
{
    if (!HaveScripts(state))
        return;
    BenchWindow& first = First();
    BenchWindow& second = Second();
    BenchNavigator bench;
    bool toSecond = true;
    for (auto _ : state) {
        bench.Front(toSecond ? second : first);
        toSecond = !toSecond;
        bench.navigator.SyncPanelsToActiveScript(false);
        benchmark::DoNotOptimize(bench.table->GetRowCountShown());
    }
    state.counters["tabs"] = static_cast<double>(bench.navigator.GetPanels().size());
    state.counters["rows"] = bench.table->GetRowCountShown();
}
BENCHMARK(BM_NavigatorDocumentSwitch4Tabs)->Unit(benchmark::kMillisecond);

void BM_CastListPaneRefresh(benchmark::State& state)
{
    if (!HaveScripts(state))
        return;
    BenchNavigator bench;
    bench.Front(First());
    TestCastList castList;
    castList.AttachToPane(&First().pane);
    for (auto _ : state) {
        castList.RefreshData();
        benchmark::DoNotOptimize(castList.heading);
    }
    state.counters["characters"] = static_cast<double>(castList.Rows().size());
}
BENCHMARK(BM_CastListPaneRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
