// The script pane over the 120-page script bench/gen_svx writes (BenchGeneratedScript.h), checked
// to reach its page count before anything is timed, with no view (nothing is painted):
// - BM_ScriptPaneKeyPage120: one character typed through SCScriptDisplay::HandleKey into an Action
//   paragraph on page 120, through the pane's key handlers, the script text's key path and the
//   relayout (target 0.5 ms; taking the character away is not timed);
// - BM_DropTextMovePage120: a sentence of that Action paragraph dragged to the paragraph's end
//   within the same text, through SVTextDisplay::DropText, recorded as one undo step (target 2 ms;
//   moving it back is not timed).
#include "core/services/events/SVKey.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCScriptDisplay.h"

#include "BenchGeneratedScript.h"
#include "model/textpanes/TestTextPane.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The pane connected to the generated script; `text` is null when the script did not open with
// its 120 pages, and the benchmark then stops with an error.
struct PaneScript {
    explicit PaneScript(benchmark::State& state)
    {
        SVSPDocument* document = bench_generated::Script120Pages();
        if (!document || document->GetScriptText()->CountPages(0) < 120) {
            state.SkipWithError("the generated script did not open with its 120 pages");
            return;
        }
        script = document->GetScript();
        text = document->GetScriptText().get();
        script->SetScriptLoaded();
        pane.Connect(script->GetSharedText());
    }
    PaneScript(const PaneScript&) = delete;
    PaneScript& operator=(const PaneScript&) = delete;

    SVSPText& Text() const { return *text; }

    // The first Action paragraph that starts on page 120 or after its start.
    SVGenericRange<int> Action() const
    {
        int at = text->GetRange(SVPageRangeSpec(119)).start;
        while (at < text->GetTextSize() && script->GetElementTypeAt(SVRangeSpec(at)) != SVElement::kAction)
            at = SVParagraphRangeSpec::ParagraphAt(text, at, 0).end;
        return SVParagraphRangeSpec::ParagraphAt(text, at, 1);
    }

    SVScript* script = nullptr;
    SVSPText* text = nullptr;
    SCScriptDisplay pane;
};

void BM_ScriptPaneKeyPage120(benchmark::State& state)
{
    PaneScript bench(state);
    if (!bench.text)
        return;
    SVSPText& text = bench.Text();
    const int at = bench.Action().start + 10;
    const std::string before = text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    for (auto _ : state) {
        bench.pane.SetSelection(SVRangeSpec(at), false);
        bench.pane.HandleKey(SVKey(std::string("x")));
        state.PauseTiming();
        if (text.GetCharacterAt(at) != u'x')
            state.SkipWithError("the key typed nothing");
        text.SetText(std::string(), SVRangeSpec(at, at + 1), false, false);
        state.ResumeTiming();
    }
    if (text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0) != before)
        state.SkipWithError("the text did not come back");
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_ScriptPaneKeyPage120)->Unit(benchmark::kMicrosecond);

void BM_DropTextMovePage120(benchmark::State& state)
{
    PaneScript bench(state);
    if (!bench.text)
        return;
    SVSPText& text = bench.Text();
    SVUndoMgr undo;
    text.SetOwnerUndoMgr(&undo);
    // The action paragraph's first sentence, with its full stop.
    const SVGenericRange<int> action = bench.Action();
    const std::string original = text.GetText(SVRangeSpec(action.start, action.end), 0, 0, 0, 0);
    const std::size_t stop = original.find(". ");
    if (stop == std::string::npos) {
        state.SkipWithError("the action paragraph holds no two sentences");
        return;
    }
    const std::string sentence = original.substr(0, stop + 1);
    const int length = static_cast<int>(sentence.size());
    for (auto _ : state) {
        bench.pane.SetSelection(SVRangeSpec(action.start, action.start + length), false);
        {
            const SVUndoRecordingScope step(&text, 14);
            bench.pane.DropText(PlainTextDrop(sentence), action.end, true, false);
        }
        state.PauseTiming();
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, action.start, 1);
        if (text.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0) == original)
            state.SkipWithError("the drop moved nothing");
        text.SetText(original, SVRangeSpec(paragraph.start, paragraph.end), false, false);
        undo.ClearUndoStacks();
        state.ResumeTiming();
    }
    text.SetOwnerUndoMgr(nullptr);
}
BENCHMARK(BM_DropTextMovePage120)->Unit(benchmark::kMicrosecond);

} // namespace
