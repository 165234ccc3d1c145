// The screenplay page-break rules on a 120-page script text (scene heading, action, character,
// parenthetical, dialogue and a short action in turn, the action and dialogue with sentence ends,
// in page view on Letter paper, laid out through the engine's real font glue with the project's
// fonts and the script text's own hooks):
// - BM_InsertCharActionPage120/sentences: one character typed into an Action paragraph on page
//   120 and laid out through the hooks, with sentence splits on (1) and off (0) (target: 0.5 ms);
// - BM_BreakRulesOneBlock: one rule pass over a block of about six page breaks (target: 50 µs);
// - BM_PaginateCold120Pages: the whole script laid out from scratch with the rules (target:
//   15 ms, and at most 1.5 times BM_MultiPageLayoutCold120Pages of bench_model_pages);
//   BM_PaginateCold120PagesWithoutRules is the same layout with the rules switched off, the
//   engine's share.
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/pagination/breaks/ScriptPageBreakHooks.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchDocumentCheck.h"
#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"
#include "BenchScriptSetUp.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kBreaksPages = 120;

struct BreaksScript {
    std::unique_ptr<SVScript> script;
    std::vector<int> pageStarts;

    explicit BreaksScript(bool sentences, bool rules = true)
    {
        script = MakeBenchScript();
        SVSPText& text = *script->GetText();
        text.SetBreakDialogueAndActionAtSentences(sentences);
        text.SetApplyPageBreakRules(rules);
        SVElementList& list = script->GetElementList();

        const std::vector<std::pair<const char*, const char*>> cycle = {
            {"Scene Heading", "INT. KITCHEN - NIGHT"},
            {"Action", "Rain beats against the window while the kettle starts to sing on the stove. MARGARET, "
                       "sixties, sits at the table with a cold cup of tea. She does not look up when the door "
                       "opens. Outside, the wind turns the sign on the gate."},
            {"Character", "JOHN"},
            {"Parenthetical", "(quietly)"},
            {"Dialogue", "We should have left an hour ago, before the road to the farm went under. Now we wait "
                         "for the morning. Or for the water to go down."},
            {"Action", "She nods."},
        };
        std::string all;
        std::vector<const SVElement*> elements;
        while (all.size() < static_cast<std::size_t>(kBreaksPages) * 2300) {
            for (const auto& [name, line] : cycle) {
                all += line;
                all += '\r';
                elements.push_back(list.FindElement(name));
            }
        }
        text.BeginUpdate();
        text.SetText(all, SVRangeSpec(0, 0), false, false);
        int start = 0;
        for (const SVElement* element : elements) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
            text.SetStyleSheetID(element->GetParagraphSpec()->GetStyleSheetID(), SVRangeSpec(paragraph.start, paragraph.end));
            if (paragraph.end <= start)
                break;
            start = paragraph.end;
        }
        text.EndUpdate(0);
        // Down to exactly kBreaksPages pages.
        const int end = text.GetRange(SVPageRangeSpec(kBreaksPages)).start;
        if (end > 0 && end < text.GetTextSize())
            text.SetText(std::string(), SVRangeSpec(end - 1, text.GetTextSize()), false, false);
        for (int page = 0; page < kBreaksPages; ++page)
            pageStarts.push_back(text.GetRange(SVPageRangeSpec(page)).start);
        bench_check_document(text.GetGalleyRef());
        if (text.CountPages(0) != kBreaksPages)
            throw std::runtime_error("the bench screenplay does not have its pages");
    }
    ~BreaksScript()
    {
        script.reset();
        ShutDownBenchEngine();
    }
    BreaksScript(const BreaksScript&) = delete;
    BreaksScript& operator=(const BreaksScript&) = delete;

    SVSPText& Text() const { return *script->GetText(); }

    void LayOut() const
    {
        const gal_locked<galley_rec> rec(Text().GetGalleyRef());
        gal_build_all_lines(rec.get());
    }
};

void BM_InsertCharActionPage120(benchmark::State& state)
{
    const BreaksScript bench(state.range(0) != 0);
    SVSPText& text = bench.Text();
    // Inside the first long Action paragraph of the last page.
    int at = bench.pageStarts.back();
    while (text.GetElementTypeAt(SVRangeSpec(at)) != SVElement::kAction
        || SVParagraphRangeSpec::ParagraphAt(&text, at, 0).end - at < 100)
        at = SVParagraphRangeSpec::ParagraphAt(&text, at, 0).end;
    at += 30;
    for (auto _ : state) {
        text.InsertText("x", SVRangeSpec(at, at), false, false);
        bench.LayOut();
        state.PauseTiming();
        text.SetText(std::string(), SVRangeSpec(at, at + 1), false, false);
        bench.LayOut();
        state.ResumeTiming();
    }
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_InsertCharActionPage120)->ArgName("sentences")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BreakRulesOneBlock(benchmark::State& state)
{
    const BreaksScript bench(true);
    SVSPText& text = bench.Text();
    bench.LayOut();
    const gal_locked<galley_rec> rec(text.GetGalleyRef());
    const int64_t count = gal_get_memory_size(rec->text_blocks);
    auto* block = static_cast<text_block*>(gal_get_memory_record(rec->text_blocks, count / 2, false));
    const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
    const int64_t segments = gal_get_memory_size(block->lines) - 1;
    for (auto _ : state)
        sv::breaks::ApplyScriptPageBreakRules(text, rec.get(), block, nullptr, block->begin, block->end);
    state.counters["breaks"] = double(lines[segments - 1].repeat - lines[0].repeat);
    state.counters["chars"] = double(block->end - block->begin);
}
BENCHMARK(BM_BreakRulesOneBlock)->Unit(benchmark::kMicrosecond);

void PaginateCold(benchmark::State& state, bool rules)
{
    const BreaksScript bench(true, rules);
    const memory_ref doc = bench.Text().GetGalleyRef();
    const gal_locked<galley_rec> rec(doc);
    for (auto _ : state) {
        gal_invalidate_range(doc, 0, rec->text_size);
        gal_build_all_lines(rec.get());
    }
    state.counters["pages"] = double(bench.Text().CountPages(0));
    state.counters["chars"] = double(rec->text_size);
}

void BM_PaginateCold120Pages(benchmark::State& state) { PaginateCold(state, true); }
BENCHMARK(BM_PaginateCold120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PaginateCold120PagesWithoutRules(benchmark::State& state) { PaginateCold(state, false); }
BENCHMARK(BM_PaginateCold120PagesWithoutRules)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
