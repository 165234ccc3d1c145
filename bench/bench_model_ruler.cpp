// The ruler's share of a selection change on the 120-page screenplay of BenchScriptScreenplay.h
// (a script with the built-in elements in page view on Letter paper, laid out through the engine's
// real font glue with the project's fonts, checked before it is timed):
// - BM_RulerRefreshUnchanged: the caret moved inside one action paragraph of page 120 of the
//   script text, "Selection Changed" posted by the ruler's client (the text pane over the script's
//   text, without a view) and the ruler's refresh: one read of the selection's paragraph format from
//   the text through the pane and a comparison, no marker or tab rebuilt (target: 20 µs).
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/ruler/SVRuler.h"
#include "model/ruler/SVRulerMarginMarker.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

class ViewlessRuler : public SVRuler {
public:
    ~ViewlessRuler() override { SetClient(nullptr, true); }
    int invalidated = 0;
    bool IsVisible() override { return true; }
    SVGenericPoint<int> GetOrigin() override { return {294, 0}; }
    SVGenericRect<int> GetRulerRect() override { return {0, 0, 1200, 30}; }
    void InvalidateRect(const SVGenericRect<int>&) override { ++invalidated; }
    void Invalidate() override { ++invalidated; }
    int ToViewX(int x) override { return x + 294; }
};

void BM_RulerRefreshUnchanged(benchmark::State& state) {
    bench_script::screenplay bench;
    SVSPText& text = bench.Text();
    const int at = bench.ParagraphOnPage(bench_script::pages, SVElement::kAction);
    SCGalleyTextPP pane;
    pane.Connect(bench.script->GetSharedText());
    ViewlessRuler ruler;
    text.SetSelection(SVRangeSpec(at + 5), false);
    ruler.SetClient(&pane, true);
    const SVRulerMarginMarker* left = ruler.GetMarker(SVRulerMarginMarker::kLeft);
    if (!left || left->GetPosition() < 0 || ruler.GetTabs().size() != text.GetTabStops(SVRangeSpec(at + 5)).size()) {
        std::fprintf(stderr, "The ruler did not take the paragraph's format\n");
        std::abort();
    }
    const int before = ruler.invalidated;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    bool flip = false;
    for (auto _ : state) {
        text.SetSelection(SVRangeSpec(flip ? at + 5 : at + 40), false);
        centre.PostNotification("Selection Changed", static_cast<SVDisplayPane*>(&pane));
        flip = !flip;
    }
    if (ruler.invalidated != before) {
        std::fprintf(stderr, "The ruler redrew for an unchanged format\n");
        std::abort();
    }
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_RulerRefreshUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
