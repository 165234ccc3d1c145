// The tracked-change popover's queries on the 120-page screenplay of BenchScriptScreenplay.h (a
// script with the built-in elements, scene heading, action, character and dialogue in turn, laid
// out through the engine's real font glue with the project's fonts and checked before it is
// timed), carrying 300 tracked changes (insertions and deletions of two writers, spread evenly
// through the script):
// - BM_TrackedChangeAtPoint: the hover query, the change under a point over a change on page 60
//   found, widened to its whole tracked runs, with its writer, trimmed text and drawn rectangle
//   (target: 50 µs).
// - BM_GoToNextTrackedChange: Script → Next Tracked Change, the command its menu action makes for
//   the id over the popover's link, from the change the popover shows to the next one (found,
//   selected, announced and handed to the popover with its writer, text and rectangle; the
//   popover's window is not drawn), wrapping from the last change to the first (target: 1 ms).
#include "core/services/commands/SVCommand.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/records/gal_engine.h"
#include "model/revisions/commands/SVTrackChangesCommands.h"
#include "model/revisions/commands/SVTrackChangesIDs.h"
#include "model/revisions/commands/SVTrackChangesPopoverControllerLink.h"
#include "model/revisions/popover/SVTrackChangesPopoverController.h"
#include "model/revisions/popover/SVTrackedChangeInfo.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchScript = bench_script::screenplay;

constexpr int kTrackedChangeCount = 300;
constexpr int kChangeLength = 12;

[[noreturn]] void FailTrackedChanges(const char* why)
{
    std::fprintf(stderr, "The tracked-change benchmark is not sound: %s\n", why);
    std::abort();
}

// Two writers, tracking on.
class BenchTracker : public SVChangeTracker {
public:
    BenchTracker()
    {
        mWriters.SetWriters({SVWriter("Ann", SVColor(), "ann-id"), SVWriter("Bob", SVColor(), "bob-id")});
        SetState(kTrackingOn);
    }
    SVWriterManager& GetWriterManager() override { return mWriters; }
    const SVWriterManager& GetWriterManager() const override { return mWriters; }

private:
    SVWriterManager mWriters{this};
};

// Shows nothing: the query alone is timed.
class QueryOnly : public SVTrackChangesPopoverController {
public:
    void Hide() override {}
    bool IsShown() const override { return false; }
    void OnScrollPositionChanged(const SVGenericPoint<int>&) override {}
    bool DisplayChange(const SVTrackedChangeInfo& info, bool) override
    {
        shown = info.text;
        return true;
    }
    std::string shown;
};

// Shows every change it is given at once, as the commands show them, and records its text.
class ShowsAtOnce : public SVTrackChangesPopoverController {
public:
    void Hide() override { shown = false; }
    bool IsShown() const override { return shown; }
    void OnScrollPositionChanged(const SVGenericPoint<int>&) override {}
    bool DisplayChange(const SVTrackedChangeInfo& info, bool) override
    {
        shown = true;
        text = info.text;
        return true;
    }
    bool shown = false;
    std::string text;
};

// The first kChangeLength units of 300 evenly spread paragraphs, inserted by writer 1 or deleted
// by writer 2 in turn; answers the starts of the changes.
std::vector<int> MarkChanges(BenchScript& bench)
{
    SVSPText& text = bench.Text();
    const std::size_t step = bench.paragraphStarts.size() / kTrackedChangeCount;
    std::vector<int> starts;
    for (int i = 0; i < kTrackedChangeCount; ++i) {
        const int start = bench.paragraphStarts[static_cast<std::size_t>(i) * step];
        const bool deletion = i % 2 == 1;
        const int slot = deletion ? 32 : 31;
        style_info format{};
        style_info mask{};
        format.styles[slot] = static_cast<std::int16_t>(deletion ? 2 : 1);
        mask.styles[slot] = -1;
        (deletion ? format.tracked_deletion_timestamp : format.tracked_addition_timestamp) = 1700000000;
        (deletion ? mask.tracked_deletion_timestamp : mask.tracked_addition_timestamp) = -1;
        const gal_select_pair pair{start, start + kChangeLength};
        gal_set_style_info(text.GetGalleyRef(), &pair, &format, &mask, gal_draw_none);
        starts.push_back(start);
    }
    return starts;
}

// The start of the first change on page 60; -1 when there is none.
int ChangeOnPage60(const BenchScript& bench, const std::vector<int>& starts)
{
    for (const int start : starts)
        if (start >= bench.pageStarts[59])
            return start;
    return -1;
}

void BM_TrackedChangeAtPoint(benchmark::State& state)
{
    BenchScript bench;
    BenchTracker tracker;
    SVSPText& text = bench.Text();
    text.SetChangeTracker(&tracker);
    const int start = ChangeOnPage60(bench, MarkChanges(bench));
    if (start < 0)
        FailTrackedChanges("no change on page 60");
    const SVGenericRect<int> drawn = text.GetTextRect(SVRangeSpec(start, start + kChangeLength), true, true);
    const SVGenericPoint<int> point(drawn.x + 4, drawn.y + drawn.height / 2);
    QueryOnly popover;
    if (!popover.ShowPopover(&text, &point, nullptr, nullptr, true) ||
        popover.GetChangeRange().start != start || popover.GetChangeRange().end != start + kChangeLength ||
        popover.shown != text.GetText(SVRangeSpec(start, start + kChangeLength), 0, 0, 0, 0))
        FailTrackedChanges("the point does not find the change under it");
    for (auto _ : state) {
        benchmark::DoNotOptimize(popover.ShowPopover(&text, &point, nullptr, nullptr, true));
    }
    text.SetChangeTracker(nullptr);
}
BENCHMARK(BM_TrackedChangeAtPoint)->Unit(benchmark::kMicrosecond)->Iterations(5000)->Repetitions(5)->ReportAggregatesOnly(true);

// Script → Next Tracked Change on the script text with the popover's link.
bool GoToNext(SVSPText& text, SVTrackChangesPopoverLink& link)
{
    const std::unique_ptr<SVCommandImp> command =
        sv::trackchanges::MakeCommand(ToInt(SVTrackChangesCommandID::kNext), nullptr, &link, &text);
    return command && command->Execute();
}

void BM_GoToNextTrackedChange(benchmark::State& state)
{
    BenchScript bench;
    BenchTracker tracker;
    SVSPText& text = bench.Text();
    text.SetChangeTracker(&tracker);
    const std::vector<int> starts = MarkChanges(bench);
    ShowsAtOnce popover;
    SVTrackChangesPopoverControllerLink link(popover);
    // From the caret at the start, one round visits every change in order, selected and shown,
    // and the next one wraps to the first.
    text.SetSelection(SVRangeSpec(0, 0), false);
    for (std::size_t i = 0; i <= starts.size(); ++i) {
        const int start = starts[i % starts.size()];
        const SVGenericRange<int> change(start, start + kChangeLength);
        if (!GoToNext(text, link) || !popover.IsShown() || popover.GetChangeRange() != change ||
            text.GetRange(SVSelectionRangeSpec()) != change ||
            popover.text != text.GetText(SVRangeSpec(start, start + kChangeLength), 0, 0, 0, 0))
            FailTrackedChanges("next does not go from change to change");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(GoToNext(text, link));
    }
    text.SetChangeTracker(nullptr);
}
BENCHMARK(BM_GoToNextTrackedChange)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
