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

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using BenchScript = bench_script::screenplay;

constexpr int kDualDialogues = 50;

[[noreturn]] void Fail(const char* why)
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
    SVScript& script = *bench.script;
    SVSPText& text = bench.Text();
    const SVElementList& elements = script.GetElementList();
    const SVStyleSheetID character = elements.GetCharacterElement()->GetParagraphSpec()->GetStyleSheetID();
    const SVStyleSheetID dialogue = elements.GetDialogueElement()->GetParagraphSpec()->GetStyleSheetID();

    // The paragraphs cycle scene heading, action, character, dialogue: the heading and action
    // after a speaker become a second speaker, and the two blocks one dual dialogue. From the
    // last to the first, so that the offsets before each stay as they were.
    const std::vector<int>& starts = bench.paragraphStarts;
    const int cycles = static_cast<int>(starts.size()) / 4 - 1;
    const int step = cycles / kDualDialogues;
    if (step < 1)
        Fail("the screenplay is too short");
    text.BeginUpdate();
    for (int i = kDualDialogues - 1; i >= 0; --i) {
        const std::size_t cue = static_cast<std::size_t>(4 * (i * step) + 2);
        text.SetStyleSheetID(character, SVRangeSpec(starts[cue + 2], starts[cue + 2]));
        text.SetStyleSheetID(dialogue, SVRangeSpec(starts[cue + 3], starts[cue + 3]));
        if (text.InsertDualDialogue(SVPositionSpec(starts[cue]), true, 0, false) != starts[cue])
            Fail("a dual dialogue was not made");
    }
    text.EndUpdate(0);
    if (CountDualDialogues(text) != kDualDialogues)
        Fail("the script does not hold its dual dialogues");
    const int size = text.GetTextSize();

    for (auto _ : state) {
        text.ExpandAllDualDialogues();
        text.CollapseAllDualDialogues();
    }
    if (text.GetTextSize() != size || CountDualDialogues(text) != kDualDialogues)
        Fail("expanding and collapsing changed the script");
    state.counters["dual_dialogues"] = double(kDualDialogues);
}
BENCHMARK(BM_ExpandCollapseAll50DualDialogues)->Unit(benchmark::kMillisecond);

} // namespace
