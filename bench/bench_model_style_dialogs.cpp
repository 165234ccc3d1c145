// The style dialogs' models over the 120-page script bench/gen_svx writes, read through the
// document format into a script document of its own in page view, its element list grown to 30
// elements (custom copies of Action), checked before anything is timed:
// - BM_FontDialogRows120Pages: the font dialog's rows for the script view's request, built and
//   each one read from its target as the window shows it (target: median < 20 ms).
// - BM_FontDialogApply120Pages: OK of the font dialog with the Action element's size and the
//   scene numbers' size changed (two sizes in turn, so every run changes them): the element's
//   restyle of the whole text and the undo step (target: median < 100 ms). The applied size is
//   checked after every run, outside the time.
// - BM_ElementStylesOk120Pages: OK of the element styles dialog with the Action element's size
//   changed: the working list replaces the document's as one undo step, every paragraph restyled
//   (target: median < 500 ms).
#include "BenchGeneratedScript.h"

#include "model/dialogs/styles/SVElementsDialog.h"
#include "model/dialogs/styles/SVFontDialogDataSource.h"
#include "model/dialogs/styles/SVReplaceElementsUndo.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kElements = 30;

// The generated script with 30 elements, or null.
SVSPDocument* Script()
{
    static const std::unique_ptr<SVSPDocument> document = []() -> std::unique_ptr<SVSPDocument> {
        if (bench_generated::Script120PagesPath().empty())
            return nullptr;
        auto script = std::make_unique<SVSPDocument>(nullptr, SVSPDocument::ForLoading());
        if (!bench_generated::LoadScript120Pages(*script))
            return nullptr;
        SVScript& owner = *script->GetScript();
        for (int i = owner.GetElementList().GetCount(); i < kElements; ++i)
            owner.AddElement(*owner.GetElementList().GetActionElement(), "Custom " + std::to_string(i));
        return script;
    }();
    return document.get();
}

bool Usable(SVSPDocument* document, benchmark::State& state)
{
    if (!document || document->GetScriptText()->CountPages(0) < 110 ||
        document->GetScript()->GetElementList().GetCount() < kElements) {
        state.SkipWithError("the generated script did not open as described");
        return false;
    }
    return true;
}

void BM_FontDialogRows120Pages(benchmark::State& state)
{
    SVSPDocument* document = Script();
    if (!Usable(document, state))
        return;
    std::size_t rows = 0;
    for (auto _ : state) {
        SVFontDialogDataSource source(document, SVFontDialogItem::kSelectedTextID, nullptr, nullptr);
        rows = source.GetItemCount();
        for (std::size_t i = 0; i < rows; ++i)
            benchmark::DoNotOptimize(source.GetItem(i).GetFontDesc());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FontDialogRows120Pages)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

void BM_FontDialogApply120Pages(benchmark::State& state)
{
    SVSPDocument* document = Script();
    if (!Usable(document, state))
        return;
    SVScript& script = *document->GetScript();
    const int action = script.GetElementList().IndexOf(*script.GetElementList().GetActionElement());
    const std::uint64_t row = SVFontDialogItem::kFirstElementID + static_cast<std::uint64_t>(action);
    int run = 0;
    for (auto _ : state) {
        const int size = 12 + run % 2;
        SVFontDialogDataSource source(document, SVFontDialogItem::kSelectedTextID, nullptr, nullptr);
        SVFontDialogItem& element = source.GetItem(source.IndexForIdentifier(row));
        SVFontDesc desc = element.GetFontDesc();
        desc.SetSize(size);
        element.SetFontDesc(desc);
        source.GetItem(source.IndexForIdentifier(SVFontDialogItem::kSceneNumbersID))
            .SetFontDesc(SVFontDesc::OnlySize(size));
        source.Apply();
        state.PauseTiming();
        if (script.GetElementList().GetActionElement()->GetFontSpec().GetSize() != size) {
            state.SkipWithError("the font was not applied");
            break;
        }
        ++run;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FontDialogApply120Pages)->Unit(benchmark::kMillisecond)->Iterations(6)->Repetitions(3);

void BM_ElementStylesOk120Pages(benchmark::State& state)
{
    SVSPDocument* document = Script();
    if (!Usable(document, state))
        return;
    SVScript& script = *document->GetScript();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int size = 12 + run % 2;
        SVElementsDialog dialog(script.GetElementList());
        dialog.GetElementList().GetActionElement()->GetFontSpec().SetSize(size);
        state.ResumeTiming();
        SVReplaceElementsUndo::ReplaceElements(*document, dialog.GetElementList());
        state.PauseTiming();
        if (script.GetElementList().GetActionElement()->GetFontSpec().GetSize() != size) {
            state.SkipWithError("the elements were not replaced");
            break;
        }
        ++run;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ElementStylesOk120Pages)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(3);

} // namespace
