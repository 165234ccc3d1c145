// The navigator's scenes and tags tables over generated scripts, headless (the view's half
// answered by a list of columns), on the real row path of the table model and its delegates:
// - BM_ScenesTableUpdate2000: a full rebuild of a table of 2,000 scenes with titles, colours and
//   cast lists, 10 columns (target: 20 ms);
// - BM_ScenesTableFilterSort2000: two filter words refiltered from the row cache, then a resort
//   by "Title" (target: 10 ms);
// - BM_ScenesTableRowRefreshAfterKeystroke: a character typed in scene 1000 of 2,000, then the
//   table's answer to the text's update and the row it builds again (target: 0.3 ms);
// - BM_TagsTableUpdate150Scenes: a full rebuild of a tags table of 150 scenes with 5 tag and 3
//   category columns, each scene's runs walked once (target: 20 ms).
#include "BenchDynamicTable.h"
#include "BenchScenesTableScript.h"
#include "BenchScriptSetUp.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVTableFilterText.h"
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"
#include "model/tables/delegates/SVTagsDynamicTableDelegate.h"
#include "model/tags/SVTagManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench_tables::FrontScript;

void MakeFront(SVScript* script)
{
    auto display = std::make_unique<FrontScript>();
    display->script = script;
    SVDisplayMgr::GetInstance(std::move(display));
}

using BenchTable = BenchDynamicTable;
using bench_tables::MakeScenesScript;

// Full rebuilds of the table, its caches emptied first.
void RunFullUpdates(benchmark::State& state, BenchTable& table)
{
    for (auto _ : state) {
        table.ClearCaches();
        table.Update();
        benchmark::DoNotOptimize(table.GetRowCountShown());
    }
    state.counters["rows"] = table.GetRowCountShown();
    state.counters["columns"] = table.GetColumnCount();
    SVDisplayMgr::Reset();
}

std::unique_ptr<BenchTable> MakeTable(SVDynamicTableDelegate* delegate)
{
    auto table = std::make_unique<BenchTable>("Sc", delegate);
    table->ApplyColumns();
    table->Update();
    return table;
}

void BM_ScenesTableUpdate2000(benchmark::State& state)
{
    static std::unique_ptr<SVScript> script = MakeScenesScript(2000);
    MakeFront(script.get());
    auto* delegate = new SVSceneDynamicTableDelegate();
    std::unique_ptr<BenchTable> table = MakeTable(delegate);
    RunFullUpdates(state, *table);
}
BENCHMARK(BM_ScenesTableUpdate2000)->Unit(benchmark::kMillisecond);

void BM_ScenesTableFilterSort2000(benchmark::State& state)
{
    static std::unique_ptr<SVScript> script = MakeScenesScript(2000);
    MakeFront(script.get());
    auto* delegate = new SVSceneDynamicTableDelegate();
    std::unique_ptr<BenchTable> table = MakeTable(delegate);
    const std::vector<std::string> words = {sv::tables::EscapeFilterText("int"),
                                            sv::tables::EscapeFilterText("scene 1")};
    for (auto _ : state) {
        if (!table->SetFilter(words))
            state.SkipWithError("the rows were not refiltered from the cache");
        table->SetSort("Title", true);
        benchmark::DoNotOptimize(table->GetRowCountShown());
        state.PauseTiming();
        table->SetFilter({});
        table->SetSort("Order", true);
        table->Update();
        state.ResumeTiming();
    }
    SVDisplayMgr::Reset();
}
BENCHMARK(BM_ScenesTableFilterSort2000)->Unit(benchmark::kMillisecond);

void BM_ScenesTableRowRefreshAfterKeystroke(benchmark::State& state)
{
    static std::unique_ptr<SVScript> script = MakeScenesScript(2000);
    MakeFront(script.get());
    auto* delegate = new SVSceneDynamicTableDelegate();
    std::unique_ptr<BenchTable> table = MakeTable(delegate);
    SVSPText& text = *script->GetText();
    // The action line of scene 1000.
    const int caret = script->GetScene(1000).GetOffset() + static_cast<int>(std::string("INT. ROOM 1000 - DAY\r").size());
    int typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        text.InsertText("x", SVRangeSpec(caret + typed), false, false);
        ++typed;
        text.SetSelection(SVRangeSpec(caret + typed), false);
        script->ForceBuildSceneList();
        // The text is laid out again before its update is announced, as its view draws it first.
        benchmark::DoNotOptimize(text.GetPageLabelAt(SVPositionSpec(caret), 0));
        state.ResumeTiming();
        table->UpdateForNotification("Text Updated Range", std::to_string(caret + typed));
        benchmark::DoNotOptimize(table->GetRowCountShown());
    }
    state.counters["rows"] = table->GetRowCountShown();
    SVDisplayMgr::Reset();
}
BENCHMARK(BM_ScenesTableRowRefreshAfterKeystroke)->Unit(benchmark::kMicrosecond);

void BM_TagsTableUpdate150Scenes(benchmark::State& state)
{
    static std::unique_ptr<SVScript> script = [] {
        std::unique_ptr<SVScript> made = MakeScenesScript(150);
        SVTagManager& manager = *made->GetTagManager();
        std::vector<SVUUID> categories;
        for (const char* name : {"Props", "Wardrobe", "Sound"}) {
            categories.push_back(SVUUID::Generate());
            manager.AddTagCategory(name, categories.back(), SVFontDesc::StylesOn(0), 0);
        }
        std::vector<SVUUID> tags;
        for (int i = 0; i < 10; ++i) {
            tags.push_back(SVUUID::Generate());
            manager.InsertTagDefinition(SVTagDefinition("tag " + std::to_string(i), tags.back(),
                                                        categories[static_cast<std::size_t>(i % 3)], 0));
        }
        for (int i = 0; i < made->GetSceneCount(); ++i) {
            const int start = made->GetScene(i).GetOffset();
            manager.AddTag(tags[static_cast<std::size_t>(i % 10)], {start, start + 4}, false);
            manager.AddTag(tags[static_cast<std::size_t>((i + 3) % 10)], {start + 5, start + 9}, false);
        }
        return made;
    }();
    MakeFront(script.get());
    auto* delegate = new SVTagsDynamicTableDelegate();
    std::unique_ptr<BenchTable> table = MakeTable(delegate);
    std::vector<SVTableTypes::Column> columns = table->columns;
    for (int i = 0; i < 5; ++i)
        columns.emplace_back("tag " + std::to_string(i), 0, SVTagsDynamicTableDelegate::kTagMarker, 0);
    for (const char* name : {"Props", "Wardrobe", "Sound"})
        columns.emplace_back(name, 0, SVTagsDynamicTableDelegate::kCategoryMarker, 0);
    table->SetColumns(columns);
    RunFullUpdates(state, *table);
}
BENCHMARK(BM_TagsTableUpdate150Scenes)->Unit(benchmark::kMillisecond);

} // namespace
