// Dual dialogues in the 120-page screenplay of BenchScriptScreenplay.h (the built-in elements,
// page view on Letter paper, laid out through the engine's real font glue with the project's
// fonts, checked before it is timed):
// - BM_ExpandCollapseAll50DualDialogues: what the PDF export does around its work, every one of
//   50 dual dialogues spread over the script turned into paragraphs (ExpandAllDualDialogues) and
//   made again (CollapseAllDualDialogues), the objects made beforehand through the script text's
//   own making of two speaker blocks (target: 20 ms for both).
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptDualDialogues.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using BenchScript = bench_script::screenplay;

constexpr int kDualDialogues = 50;

[[noreturn]] void FailDualdialogueExpand(const char* why)
{
    std::fprintf(stderr, "The dual-dialogue expansion benchmark cannot run: %s\n", why);
    std::abort();
}

int CountDualDialogues(SVSPText& text)
{
    int count = 0;
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&count](SVEmbeddedRef& object, int) {
        if (object.GetKind() == kEmbeddedDualDialogue)
            ++count;
    });
    return count;
}

void BM_ExpandCollapseAll50DualDialogues(benchmark::State& state)
{
    BenchScript bench;
    SVSPText& text = bench.Text();
    if (!bench_script::MakeDualDialogues(bench, kDualDialogues))
        FailDualdialogueExpand("a dual dialogue was not made");
    if (CountDualDialogues(text) != kDualDialogues)
        FailDualdialogueExpand("the script does not hold its dual dialogues");
    const int size = text.GetTextSize();

    for (auto _ : state) {
        text.ExpandAllDualDialogues();
        text.CollapseAllDualDialogues();
    }
    if (text.GetTextSize() != size || CountDualDialogues(text) != kDualDialogues)
        FailDualdialogueExpand("expanding and collapsing changed the script");
    state.counters["dual_dialogues"] = double(kDualDialogues);
}
BENCHMARK(BM_ExpandCollapseAll50DualDialogues)->Unit(benchmark::kMillisecond);

} // namespace
