// The character, script-note and script reports over the 120-page script bench/gen_svx writes,
// read through the document format into a script document in page view, with 100 script notes
// anchored once over the text (spread paragraphs, four types, numbered), checked to have its
// scenes, speakers and notes before anything is timed. Each report is written into a windowless
// document (a script document for the script form), the longest step as "step_ms" (targets:
// median <= 100 ms, no step over 50 ms):
// - BM_CharacterReport120Pages: the most frequent speaker, statistics gathered first, then the
//   detail with every switch on;
// - BM_ScriptNoteReport120Pages: every field, sorted by page;
// - BM_ScriptReportScriptFormat120Pages, BM_ScriptReportTextFormat120Pages: every element, the
//   alternates included.
#include "BenchGeneratedScript.h"
#include "BenchReportRun.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/reports/SVStatisticsGetter.h"
#include "model/reports/extracts/SVCharacterReport.h"
#include "model/reports/extracts/SVScriptNoteReport.h"
#include "model/reports/extracts/SVScriptReport.h"
#include "model/reports/prefs/SVCharacterReportPrefs.h"
#include "model/reports/prefs/SVScriptNoteReportPrefs.h"
#include "model/reports/prefs/SVScriptReportPrefs.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kNotes = 100;

SVScriptStatistics GatherExtractStatistics(SVSPText& text) {
    SVStatisticsGetter getter(&text);
    int position = 0;
    while (getter.DoStep(position)) {
    }
    return getter.GetStatistics();
}

// The generated script with its notes, added on first use; null, with the benchmark skipped,
// when the script is not the one described above.
SVSPText* NotedScript(benchmark::State& state) {
    static SVSPText* const text = []() -> SVSPText* {
        SVSPDocument* document = bench_generated::Script120Pages();
        if (!document || !document->GetScriptText())
            return nullptr;
        SVSPText& script = *document->GetScriptText();
        const SVScriptStatistics statistics = GatherExtractStatistics(script);
        if (script.CountPages(0) < 110 || statistics.scenes.size() < 100 || statistics.characters.size() < 8)
            return nullptr;
        std::vector<int> starts{0};
        for (int at = 0; at + 1 < script.GetTextSize(); ++at)
            if (script.GetCharacterAt(at) == u'\r')
                starts.push_back(at + 1);
        SVScriptNoteMgr& notes = *script.GetScriptNoteMgr();
        const std::size_t step = starts.size() / kNotes;
        const char* types[] = {"", "Idea", "Question", "Fix"};
        for (std::size_t i = 0; i < kNotes && step > 0; ++i) {
            auto note = std::make_shared<SVScriptNote>(static_cast<int>(i) + 1);
            const int start = starts[i * step];
            notes.RegisterScriptNote(note, SVGenericRange<int>(start, std::min(start + 3, script.GetTextSize())),
                                     note->GetRefID(), "Note " + std::to_string(i % 37), SVColor(), types[i % 4],
                                     SVWriter("Bench", SVColor(), "b"), SVScriptNote::Now(), SVScriptNote::Now(), true,
                                     SVUUID::Nil());
            if (note->GetBody())
                note->GetBody()->InsertText("Check this line against the outline before the table read.",
                                            SVRangeSpec(0), false, false);
        }
        notes.RenumberNotes();
        return notes.GetNoteCount() == kNotes ? &script : nullptr;
    }();
    if (!text)
        state.SkipWithError("the generated script did not open as described or its notes did not go on");
    return text;
}

template <class Report, class Document>
void RunExtractReportBenchmark(benchmark::State& state, SVReportPrefs& prefs, int minimumSize) {
    bench_reports::RunReport<Report, Document>(state, NotedScript(state), prefs, minimumSize);
}

void BM_CharacterReport120Pages(benchmark::State& state) {
    SVSPText* text = NotedScript(state);
    if (!text)
        return;
    const SVScriptStatistics statistics = GatherExtractStatistics(*text);
    const auto speaker = std::max_element(statistics.characters.begin(), statistics.characters.end(),
                                          [](const auto& a, const auto& b) { return a.speeches < b.speeches; });
    SVCharacterReportPrefs prefs;
    prefs.SetCharacterName(speaker->name);
    bench_reports::RunReport<SVCharacterReport, SVRTDocument>(
        state, text, prefs, 5000,
        [](SVCharacterReport& report, double& longestStep) {
            bench_reports::RunSteps(report.GetStatisticsGetter(), longestStep);
        });
}
BENCHMARK(BM_CharacterReport120Pages)->Unit(benchmark::kMillisecond);

void BM_ScriptNoteReport120Pages(benchmark::State& state) {
    SVScriptNoteReportPrefs prefs;
    prefs.SetSortKey("Page");
    RunExtractReportBenchmark<SVScriptNoteReport, SVRTDocument>(state, prefs, 5000);
}
BENCHMARK(BM_ScriptNoteReport120Pages)->Unit(benchmark::kMillisecond);

void BM_ScriptReportScriptFormat120Pages(benchmark::State& state) {
    SVScriptReportPrefs prefs;
    prefs.SetReportFormat(SVScriptReportPrefs::kScriptFormat);
    prefs.SetIncludeDialogueAlternates(true);
    RunExtractReportBenchmark<SVScriptReport, SVSPDocument>(state, prefs, 100000);
}
BENCHMARK(BM_ScriptReportScriptFormat120Pages)->Unit(benchmark::kMillisecond);

void BM_ScriptReportTextFormat120Pages(benchmark::State& state) {
    SVScriptReportPrefs prefs;
    prefs.SetReportFormat(SVScriptReportPrefs::kTextFormat);
    RunExtractReportBenchmark<SVScriptReport, SVRTDocument>(state, prefs, 100000);
}
BENCHMARK(BM_ScriptReportTextFormat120Pages)->Unit(benchmark::kMillisecond);

} // namespace
