// Validating the script commands of a script document over the 120-page screenplay (caret in a
// Dialogue paragraph on page 60, pages locked, no collaboration factory): one UpdateCommand call
// for every id of the table in turn, as a menu does when it opens (target: 0.5 µs per id; the
// counter "per_id" reports the time of one id).
#include "core/services/commands/SVCommand.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class MenuItem : public SVCommandUIObjectImp {
public:
    void SetTitle(const std::string& text) override { title = text; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool on) override { enabled = on; }
    void SetState(int value) override { state = value; }
    int GetCommandID() const override { return id; }

    std::string title;
    bool enabled = false;
    int state = 0;
    int id = 0;
};

constexpr int kTableIds[] = {11,   28,   1101, 1201, 1203, 1204, 1206, 1211, 1301, 1302, 1308, 1412, 1414, 1421,
                             1423, 2200, 2201, 2202, 2203, 2204, 2207, 2208, 2400, 2402, 2403, 2405, 2450, 2451,
                             2500, 2501, 2502, 2503, 2504, 2507, 2510, 2700, 2701, 7500};

void BM_UpdateCommandTable(benchmark::State& state)
{
    bench_script::screenplay screenplay;
    const int caret = screenplay.ParagraphOnPage(60, SVElement::kDialogue) + 5;
    {
        SVSPDocument document;
        document.SetScript(std::move(screenplay.script));
        SVSPText& text = *document.GetScriptText();
        text.GetLockedPageMgr().LockPages();
        text.SetSelection(SVRangeSpec(caret, caret), false);

        auto item = std::make_shared<MenuItem>();
        const SVCommandUIObject ui(item);
        SVCommandUIObject& validated = const_cast<SVCommandUIObject&>(ui);
        // Every id is in the table, and a plain document enables the lock commands.
        for (const int id : kTableIds) {
            item->id = id;
            if (!document.UpdateCommand(validated)) {
                std::fprintf(stderr, "id %d is not validated\n", id);
                std::abort();
            }
        }
        item->id = 2502;
        document.UpdateCommand(validated);
        if (!item->enabled) {
            std::fprintf(stderr, "the locked pages do not enable Unlock All Pages\n");
            std::abort();
        }

        for (auto _ : state) {
            for (const int id : kTableIds) {
                item->id = id;
                benchmark::DoNotOptimize(document.UpdateCommand(validated));
            }
            benchmark::ClobberMemory();
        }
        const double ids = static_cast<double>(std::size(kTableIds));
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kTableIds)));
        state.counters["per_id"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * ids,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}
BENCHMARK(BM_UpdateCommandTable)->Unit(benchmark::kMicrosecond);

} // namespace
