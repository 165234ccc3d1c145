// The script's side of a keystroke and of an element change on a 120-page screenplay (the
// paragraph cycle scene heading, action, character, parenthetical, dialogue, in page view on
// Letter paper, laid out through the engine's real font glue with the project's fonts):
// - BM_ScriptTextChanged/page: the "Text Changed" a keystroke at that page posts, delivered to
//   the script through the notification centre (the scene list marked stale, the idle rebuild
//   queued again after each post; target: 2 µs at pages 1 and 120);
// - BM_ApplyElementOneParagraph: one paragraph at page 60 given Character and Action in turn
//   through the script, relayout included (target: 30 µs).
// - BM_EngineTypeCharPage120: the engine's share of a keystroke: one character typed into an
//   action paragraph on page 120 of the script's text and the text laid out again, with the
//   script text's page hooks, no script notifications (taking the character away is not timed).
// - BM_ScheduleOutlineUpdatesPage120/syncer: the outline updates an edit at page 120 of the
//   loaded script asks for, every paragraph with a run and none linked: without a list-item
//   syncer (0) nothing is walked, with one (1) the runs before the edit are looked at (target:
//   20 µs).
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/memory/gal_frame.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kScriptPages = 120;

struct BenchScript {
    std::unique_ptr<SVScript> script;
    std::vector<int> pageStarts;

    BenchScript()
    {
        static const bool fonts = LoadProjectFonts();
        (void)fonts;
        GalleyEngineStartUp();
        script = std::make_unique<SVScript>();
        SVElementList& list = script->GetElementList();
        SVScriptUtils::InitializeElementsListToDefaults(&list);
        for (int i = 0; i < list.GetCount(); ++i) {
            SVParagraphSpec spec = *list.GetElement(i)->GetParagraphSpec();
            spec.SetStyleSheetID(SVStyleSheetID(i + 1));
            list.GetElement(i)->SetParagraphSpec(spec);
        }
        list.RebuildStyleIndex();
        SVSPText& text = *script->GetText();
        text.ApplyElements(list);
        text.GetHeaderMgr().SetHeaderVisible(false);
        text.GetHeaderMgr().SetFooterVisible(false);
        text.SetPageView();

        const std::vector<std::pair<const char*, const char*>> cycle = {
            {"Scene Heading", "INT. KITCHEN - NIGHT"},
            {"Action", "Rain beats against the window while the kettle starts to sing on the stove."},
            {"Character", "JOHN"},
            {"Parenthetical", "(quietly)"},
            {"Dialogue", "We should have left an hour ago, before the road to the farm went under."},
        };
        std::string all;
        std::vector<const SVElement*> elements;
        while (true) {
            for (const auto& [name, line] : cycle) {
                all += line;
                all += '\r';
                elements.push_back(list.FindElement(name));
            }
            if (all.size() > static_cast<std::size_t>(kScriptPages) * 2600)
                break;
        }
        text.SetText(all, SVRangeSpec(0, 0), false, false);
        int start = 0;
        for (const SVElement* element : elements) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
            text.SetStyleSheetID(element->GetParagraphSpec()->GetStyleSheetID(), SVRangeSpec(paragraph.start, paragraph.end));
            if (paragraph.end <= start)
                break;
            start = paragraph.end;
        }
        // Down to exactly kScriptPages pages.
        const int end = text.GetRange(SVPageRangeSpec(kScriptPages)).start;
        if (end > 0 && end < text.GetTextSize())
            text.SetText(std::string(), SVRangeSpec(end - 1, text.GetTextSize()), false, false);
        for (int page = 0; page < kScriptPages; ++page)
            pageStarts.push_back(text.GetRange(SVPageRangeSpec(page)).start);
    }
    ~BenchScript()
    {
        script.reset();
        ShutDownBenchEngine();
    }
    BenchScript(const BenchScript&) = delete;
    BenchScript& operator=(const BenchScript&) = delete;
};

void BM_ScriptTextChanged(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    SVSPText& text = *script.GetText();
    const int page = static_cast<int>(state.range(0));
    text.SetSelection(SVRangeSpec(bench.pageStarts[static_cast<std::size_t>(page - 1)] + 5), false);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (auto _ : state) {
        centre.PostNotification("Text Changed", &text);
        centre.RemoveIdleNotification("build scene list at idle", &script);
    }
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_ScriptTextChanged)->Arg(1)->Arg(kScriptPages)->Unit(benchmark::kMicrosecond);

void BM_ApplyElementOneParagraph(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    const SVElement* character = script.GetElementList().FindElement(SVElement::kCharacter);
    const SVElement* action = script.GetElementList().FindElement(SVElement::kAction);
    // An action paragraph near page 60.
    SVSPText& text = *script.GetText();
    int at = bench.pageStarts[59];
    while (script.GetElementTypeAt(SVRangeSpec(at)) != SVElement::kAction)
        at = SVParagraphRangeSpec::ParagraphAt(&text, at, 0).end;
    bool flip = false;
    for (auto _ : state) {
        script.ApplyElement(flip ? action : character, SVRangeSpec(at), false, true, false, false);
        flip = !flip;
    }
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_ApplyElementOneParagraph)->Unit(benchmark::kMicrosecond);

void BM_EngineTypeCharPage120(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    SVSPText& text = *script.GetText();
    int at = bench.pageStarts[kScriptPages - 1];
    while (script.GetElementTypeAt(SVRangeSpec(at)) != SVElement::kAction)
        at = SVParagraphRangeSpec::ParagraphAt(&text, at, 0).end;
    at += 10;
    gal_locked<galley_rec> doc(text.GetGalleyRef());
    gal_build_all_lines(doc.get());
    const char16_t typed = u'x';
    for (auto _ : state) {
        gal_insert_raw(doc.get(), &typed, 1, at, nullptr, 0);
        gal_build_all_lines(doc.get());
        state.PauseTiming();
        int64_t end = at + 1;
        gal_delete_raw(doc.get(), at, &end, 0, nullptr);
        gal_build_all_lines(doc.get());
        state.ResumeTiming();
    }
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_EngineTypeCharPage120)->Unit(benchmark::kMicrosecond);

void BM_ScheduleOutlineUpdatesPage120(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    script.SetScriptLoaded();
    SVSPText& text = *script.GetText();
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    for (int start = 0; start < text.GetTextSize();) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
        runs.SetRunData(SVSPParagraphRun(), paragraph.start);
        if (paragraph.end <= start)
            break;
        start = paragraph.end;
    }
    std::size_t queued = 0;
    if (state.range(0) != 0)
        text.SetListItemSync([&queued](const SVUUID&) { ++queued; });
    const int offset = bench.pageStarts[kScriptPages - 1] + 5;
    for (auto _ : state)
        text.ScheduleOutlineUpdates(offset);
    state.counters["runs"] = double(runs.GetRunCount());
    state.counters["queued"] = double(queued);
}
BENCHMARK(BM_ScheduleOutlineUpdatesPage120)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
