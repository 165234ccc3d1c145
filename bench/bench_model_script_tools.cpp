// The writer's script tools on their real paths:
// - BM_NamesLookup50000: one prefix lookup ("ma") in a names database of 50,000 names, 26 groups
//   of about 1,900 names each, built by the build's own routine into a temporary folder; the file
//   is opened afresh and only the "M" group read, as the names window does (target: 20 ms);
// - BM_ReformatStep120Pages: one reformat step on the 120-page screenplay of
//   BenchScriptScreenplay.h (a script with the built-in elements, laid out through the engine's
//   real font glue with the project's fonts and checked before it is timed): Choose Element
//   applies an element to the current paragraph as one undo step and moves on, then the next
//   Choose puts the paragraph's own element back, in the middle of the script (target: 50 ms).
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/dialogs/SVCharacterNamesDialog.h"
#include "model/dialogs/SVNameDatabase.h"
#include "model/dialogs/SVReformatDialog.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptScreenplay.h"
#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

[[noreturn]] void FailScriptTools(const char* why) {
    std::fprintf(stderr, "The script tools benchmark is not sound: %s\n", why);
    std::abort();
}

void BM_NamesLookup50000(benchmark::State& state) {
    const BenchTempFolder folder("scrivora-names");
    {
        std::ofstream list(folder.PathOf("names.txt"));
        constexpr int perLetter = 50000 / 26 + 1;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            for (int i = 0; i < perLetter; ++i)
                list << letter << (i % 2 ? "a" : "e") << "lina" << i << "\n";
    }
    SVNameDatabase::BuildFromList(folder.PathOf("names.txt"), folder.PathOf("Name Database.svdat"));
    const SVCharacterNamesDialog dialog(folder.PathOf("Name Database.svdat"));
    if (dialog.LookUpNames("ma").size() < 900)
        FailScriptTools("the lookup misses the M names");
    for (auto _ : state)
        benchmark::DoNotOptimize(dialog.LookUpNames("ma"));
}
BENCHMARK(BM_NamesLookup50000)->Unit(benchmark::kMillisecond)->Iterations(50);

class ScreenplayReformat : public SVReformatDialog {
public:
    explicit ScreenplayReformat(SVSPText& text) : mText(text) {}
    SVSPText* GetScriptText() const override { return &mText; }

private:
    SVSPText& mText;
};

void BM_ReformatStep120Pages(benchmark::State& state) {
    bench_script::screenplay bench(nullptr);
    // Its steps go before the script and the engine do.
    SVUndoMgr undo;
    SVSPText& text = bench.Text();
    text.SetOwnerUndoMgr(&undo);
    const SVElementList& elements = bench.script->GetElementList();
    const int action = elements.IndexOf(*elements.FindElement(SVElement::kAction));
    const int heading = elements.IndexOf(*elements.FindElement(SVElement::kSceneHeading));
    const int middle = bench.ParagraphOnPage(60, SVElement::kSceneHeading);
    ScreenplayReformat dialog(text);
    dialog.ShowParagraph(middle);
    dialog.ChooseElement(action);
    if (bench.script->GetElementTypeAt(SVRangeSpec(middle)) != SVElement::kAction)
        FailScriptTools("the step does not apply the element");
    dialog.ShowParagraph(middle);
    dialog.ChooseElement(heading);
    bool flip = false;
    for (auto _ : state) {
        dialog.ShowParagraph(middle);
        dialog.ChooseElement(flip ? heading : action);
        flip = !flip;
    }
    text.SetOwnerUndoMgr(nullptr);
}
BENCHMARK(BM_ReformatStep120Pages)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
