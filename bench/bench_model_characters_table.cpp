// The navigator's characters table and characters pane over the 120-page generated script, with
// 72 characters more in the scenes' cast lists (80 in all) and seven traits with a value for
// every character, headless (the view's half answered by a list of columns), on the real paths:
// - BM_CharactersTableUpdate120Pages: the counts made again from the script text and the 80 rows
//   built, with 15 columns (target: 5 ms);
// - BM_CharactersPaneRefresh80: the pane's three charts computed again from the table's counts
//   for two traits and a value (target: 2 ms).
#include "BenchDynamicTable.h"
#include "BenchGeneratedScript.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/navigator/characters/SVNavCharactersController.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kTraits[] = {"Gender", "Age", "Role", "Origin", "Height", "Voice Type", "Arc"};
const char* const kValues[] = {"Female", "Male", "Adult", "Child", "Lead", "Support", "North", "South", "Tall"};

// The front script, and an active pane that shows it.
class ScriptPane : public SVDisplayPane, public SVScriptPaneInterface {
public:
    SVScriptInterface* GetScript() override { return script; }
    SVScript* script = nullptr;
};

class FrontScript : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return pane.script; }
    SVScript* GetFrontScript() override { return pane.script; }
    SVDisplayPane* GetActivePane() override { return &pane; }
    ScriptPane pane;
};

void MakeFront(SVScript* script)
{
    auto display = std::make_unique<FrontScript>();
    display->pane.script = script;
    SVDisplayMgr::GetInstance(std::move(display));
}

// The generated script with its extra characters and traits, once for the process.
SVScript* CastScript()
{
    static SVScript* script = []() -> SVScript* {
        SVSPDocument* document = bench_generated::Script120Pages();
        SVScript* made = document ? document->GetScript() : nullptr;
        if (!made)
            return nullptr;
        made->ForceBuildSceneList();
        made->RefreshAllCastLists();
        const int scenes = made->GetSceneCount();
        for (int extra = 0; extra < 72 && scenes > 0; ++extra)
            for (int visit = 0; visit < 3; ++visit)
                made->GetScene((extra * 7 + visit * 13) % scenes)
                    .AddCastMember("EXTRA " + std::to_string(extra), SVAttributedString(std::string()), false);
        SVCharacterTraits& traits = *made->GetCharacterTraits();
        for (const char* trait : kTraits)
            traits.AddTrait(trait);
        const SVCharacterDataMgr tally(made->GetSharedText());
        for (int index = 0; index < tally.GetCount(); ++index)
            for (std::size_t trait = 0; trait < std::size(kTraits); ++trait)
                traits.SetCharacterValue(kValues[(static_cast<std::size_t>(index) + trait) % std::size(kValues)],
                                         kTraits[trait], tally.GetEntry(index).name);
        return made;
    }();
    return script;
}

class BenchTable : public BenchDynamicTable {
public:
    BenchTable(const std::string& kind, SVDynamicTableDelegate* delegate) : BenchDynamicTable(kind, delegate)
    {
        sort = SVCharactersDynamicTableDelegate::kCharacter;
    }
};

std::unique_ptr<BenchTable> MakeTable()
{
    using Delegate = SVCharactersDynamicTableDelegate;
    auto* delegate = new Delegate();
    auto table = std::make_unique<BenchTable>("Char", delegate);
    std::vector<SVTableTypes::Column> columns;
    for (const char* id : {Delegate::kCharacter, Delegate::kDialogues, Delegate::kScenes, Delegate::kSpeakingScenes,
                           Delegate::kNonSpeakingScenes, Delegate::kHighlightColor, Delegate::kHighlightDialogues,
                           Delegate::kVoice})
        columns.push_back(delegate->MakeColumn(id, 0));
    for (const char* trait : kTraits)
        columns.push_back(delegate->MakeColumn(Delegate::TraitColumnId(trait), 0));
    table->SetColumns(columns);
    table->Update();
    return table;
}

void BM_CharactersTableUpdate120Pages(benchmark::State& state)
{
    SVScript* script = CastScript();
    if (!script) {
        state.SkipWithError("the generated script could not be written or read");
        return;
    }
    MakeFront(script);
    std::unique_ptr<BenchTable> table = MakeTable();
    for (auto _ : state) {
        table->ClearCaches();
        table->Update();
        benchmark::DoNotOptimize(table->GetRowCountShown());
    }
    state.counters["rows"] = table->GetRowCountShown();
    state.counters["columns"] = table->GetColumnCount();
    if (table->GetRowCountShown() < 80)
        state.SkipWithError("fewer than 80 characters");
    table.reset();
    SVCharactersDynamicTableDelegate::ClearRowCaches();
    SVDisplayMgr::Reset();
}
BENCHMARK(BM_CharactersTableUpdate120Pages)->Unit(benchmark::kMillisecond);

void BM_CharactersPaneRefresh80(benchmark::State& state)
{
    SVScript* script = CastScript();
    if (!script) {
        state.SkipWithError("the generated script could not be written or read");
        return;
    }
    MakeFront(script);
    // The table gathers the counts and announces them to the pane.
    SVNavCharactersController pane;
    pane.StartObserving();
    std::unique_ptr<BenchTable> table = MakeTable();
    pane.SetTrait(0, kTraits[0]);
    pane.SetTrait(1, kTraits[1]);
    pane.SetAttribute(0, kValues[0]);
    pane.SetMinCount(2);
    for (auto _ : state) {
        pane.RefreshData();
        benchmark::DoNotOptimize(pane.GetScenesAppearanceRing().size());
    }
    state.counters["slices"] = static_cast<double>(pane.GetTraitChart().first.size() + pane.GetTraitChart().second.size());
    if (pane.GetTraitChart().first.empty() || pane.GetScenesAppearanceRing().empty())
        state.SkipWithError("the charts are empty");
    table.reset();
    SVCharactersDynamicTableDelegate::ClearRowCaches();
    pane.StopObserving();
    SVDisplayMgr::Reset();
}
BENCHMARK(BM_CharactersPaneRefresh80)->Unit(benchmark::kMillisecond);

} // namespace
