// The track-changes commands on the 120-page screenplay of BenchScriptScreenplay.h (the built-in
// elements, the paragraph cycle of BenchScreenplay.h, in page view on Letter paper, laid out
// through the engine's real font glue with the project's fonts, checked before it is timed), in a
// script document with tracking on and 300 tracked changes by one writer, insertions and
// deletions in turn, each the first word of a paragraph spread evenly over the script:
// - BM_AcceptAllTrackedChanges120Pages: Script → Accept All Tracked Changes, its undo step (1106)
//   included; the step is undone between runs without timing (target: 50 ms).
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/revisions/commands/SVAcceptAllTrackedChangesCommand.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kChanges = 300;
constexpr std::int32_t kTime = 1700000000;

// The starts of the marked paragraphs, each marked over its first four characters.
std::vector<int> MarkChanges(SVSPText& text, const std::vector<int>& paragraphStarts)
{
    std::vector<int> marked;
    const std::size_t step = paragraphStarts.size() / kChanges;
    for (int i = 0; i < kChanges; ++i) {
        const int at = paragraphStarts[static_cast<std::size_t>(i) * step];
        const SVRangeSpec word(at, at + 4);
        if (i % 2 == 0) {
            text.SetFontDesc(SVFontDesc::OnlyTrackedAdditionNumber(1), word, true, false);
            text.SetFontDesc(SVFontDesc::OnlyTrackedAdditionTimestamp(kTime), word, true, false);
        } else {
            text.SetFontDesc(SVFontDesc::OnlyTrackedDeletionNumber(1), word, true, false);
            text.SetFontDesc(SVFontDesc::OnlyTrackedDeletionTimestamp(kTime), word, true, false);
        }
        marked.push_back(at);
    }
    return marked;
}

int CountChanges(const SVSPText& text, const std::vector<int>& marked)
{
    int found = 0;
    for (const int at : marked)
        found += text.ExpandTrackedRange({at, at + 1}, nullptr) == SVGenericRange<int>(at, at + 4) ? 1 : 0;
    return found;
}

void BM_AcceptAllTrackedChanges120Pages(benchmark::State& state)
{
    bench_script::screenplay bench;
    auto document = std::make_shared<SVSPDocument>();
    document->SetScript(std::move(bench.script));
    SVSPText& text = *document->GetScriptText();
    text.SetOwnerUndoMgr(document.get());
    static_cast<SVChangeTracker&>(*document).SetState(SVChangeTracker::kTrackingOn);
    const std::vector<int> marked = MarkChanges(text, bench.paragraphStarts);
    const int size = text.GetTextSize();
    const int pages = text.CountPages(0);
    // The real script is what is timed: every change there, and accepting them all is undone whole.
    const int before = CountChanges(text, marked);
    SVAcceptAllTrackedChangesCommand(document.get()).Execute();
    const bool accepted = !text.HasTrackedChanges() && text.GetTextSize() == size - 4 * (kChanges / 2);
    document->Undo();
    if (before != kChanges || !accepted || CountChanges(text, marked) != kChanges || pages < bench_script::pages) {
        state.SkipWithError(("the screenplay is not what the benchmark times: changes " + std::to_string(before) +
                             ", pages " + std::to_string(pages) + (accepted ? "" : ", not all accepted"))
                                .c_str());
        text.SetOwnerUndoMgr(nullptr);
        return;
    }
    for (auto _ : state) {
        SVAcceptAllTrackedChangesCommand(document.get()).Execute();
        state.PauseTiming();
        document->Undo();
        state.ResumeTiming();
    }
    state.counters["changes"] = double(kChanges);
    state.counters["pages"] = double(pages);
    text.SetOwnerUndoMgr(nullptr);
}
BENCHMARK(BM_AcceptAllTrackedChanges120Pages)->Unit(benchmark::kMillisecond);

} // namespace
