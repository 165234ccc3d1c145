// The paragraph colour sub-menu of the script text's context menu, built for a selection of 500
// paragraphs (target: 50 µs):
// - BM_ParagraphColorMenuItems/0: on the 120-page screenplay of BenchScriptScreenplay.h (checked
//   before it is timed), from a scene heading over the 499 paragraphs after it: the walk stops at
//   the first paragraph of another element;
// - BM_ParagraphColorMenuItems/1: on a script of 500 scene headings (the same built-in elements,
//   real font glue, checked as well), all of them selected: the walk visits every one.
#include "core/services/display/SVContextMenuItem.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/display/SVParagraphColorMenu.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kSelected = 500;

bench_script::screenplay& Play()
{
    static bench_script::screenplay play;
    return play;
}

// A script of nothing but scene headings.
SVScript& Headings()
{
    static const std::unique_ptr<SVScript> script = [] {
        Play();
        std::unique_ptr<SVScript> made = MakeBenchScript();
        SVSPText& text = *made->GetText();
        std::string all;
        for (int i = 0; i < kSelected; ++i)
            all += (i ? "\r" : "") + std::string("INT. HALL ") + std::to_string(i) + " - DAY";
        text.BeginUpdate();
        text.SetText(all, SVRangeSpec(0, 0), false, false);
        const SVElement* heading = made->GetElementList().FindElement(SVElement::kSceneHeading);
        text.SetStyleSheetID(heading->GetParagraphSpec()->GetStyleSheetID(), SVRangeSpec(0, text.GetTextSize()));
        text.EndUpdate(0);
        bench_check_document(text.GetGalleyRef());
        return made;
    }();
    return *script;
}

// The end of the paragraph `count` paragraphs on from the one at the start.
int EndAfterParagraphs(SVSPText& text, int start, int count)
{
    int end = start;
    for (int i = 0; i < count && end < text.GetTextSize(); ++i)
        end = SVParagraphRangeSpec::ParagraphAt(&text, end, 0).end;
    return end;
}

void BM_ParagraphColorMenuItems(benchmark::State& state)
{
    SVSPText& text = state.range(0) ? *Headings().GetText() : Play().Text();
    const int start = state.range(0) ? 0 : Play().ParagraphOnPage(60, SVElement::kSceneHeading);
    text.SetSelection(SVRangeSpec(start, EndAfterParagraphs(text, start, kSelected)), false);
    const char* expected = state.range(0) ? "Scene Color" : "Structure Color";
    SVContextMenuItem::List check;
    SVScriptUtils::AppendParagraphColorMenuItems(text, check);
    if (check.size() != 2 || check[1]->GetTitle().GetText() != expected || check[1]->GetChildren().size() != 14) {
        state.SkipWithError("the sub-menu is not the one the selection gets");
        return;
    }
    for (auto _ : state) {
        SVContextMenuItem::List items;
        SVScriptUtils::AppendParagraphColorMenuItems(text, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetLabel(state.range(0) ? "500 scene headings" : "screenplay, mixed elements");
}
BENCHMARK(BM_ParagraphColorMenuItems)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
