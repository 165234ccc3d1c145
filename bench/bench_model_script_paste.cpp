// Pasting, rearranging and element replacement on the 120-page screenplay of
// BenchScriptScreenplay.h (built-in elements, the paragraph cycle of BenchScreenplay.h, page view,
// real font glue with the project's fonts, checked before it is timed):
// - BM_PasteWholeScriptIntoEmpty: the whole screenplay copied once into a script scrap, pasted
//   into an empty script of the same set-up through the script text's paste passes (the empty
//   script is made untimed; target: 80 ms);
// - BM_RearrangeOutlinesOneAct: the screenplay in six acts, each an Outline 1 paragraph linked to
//   a board beat over 20 scenes; the second act moved before the first and back in turn, one
//   move timed (target: 50 ms);
// - BM_ReplaceElementIn2000Paragraphs: every paragraph of the screenplay (2,400) but the headings
//   made Action, given the General element throughout the script in one batch, and set back
//   untimed (target: 100 ms).
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVListMgr.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/boards/SVDisplayBoard.h"
#include "support/boards/TestBoard.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchScript = bench_script::screenplay;

std::string PlainText(const SVSPText& text) { return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

void BM_PasteWholeScriptIntoEmpty(benchmark::State& state)
{
    BenchScript bench;
    SVSPText& source = bench.Text();
    std::unique_ptr<SVGalleyScrapText> scrap;
    source.CopyRangeToScrap(scrap, SVRangeSpec(0, source.GetTextSize()), 0);
    if (!scrap || scrap->GetText()->GetTextSize() != source.GetTextSize()) {
        state.SkipWithError("the copy does not hold the whole screenplay");
        return;
    }
    const std::string expected = PlainText(source);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SVScript> target = MakeBenchScript();
        // The scrap is pasted as it was copied: each paste takes a fresh copy of it.
        std::unique_ptr<SVGalleyScrapText> copy;
        source.CopyRangeToScrap(copy, SVRangeSpec(0, source.GetTextSize()), 0);
        state.ResumeTiming();
        target->GetText()->ScrapPaste(*copy, SVRangeSpec(0), true, true);
        state.PauseTiming();
        if (PlainText(*target->GetText()) != expected) {
            state.SkipWithError("the pasted script differs from the copied one");
            return;
        }
        target.reset();
        state.ResumeTiming();
    }
    state.counters["characters"] = double(source.GetTextSize());
}
BENCHMARK(BM_PasteWholeScriptIntoEmpty)->Unit(benchmark::kMillisecond);

// One board of kind 1 whose list holds the act beats.
class BenchBoardKind {
public:
    BenchBoardKind()
    {
        SVScriptBoardKind entry;
        entry.listKind = SVListKind::Plotwall;
        entry.make = [](SVScript&, const SVUUID& id) { return TestBoard::Make(id); };
        SVScriptBoardKinds::Register(1, std::move(entry));
    }
    ~BenchBoardKind() { SVScriptBoardKinds::Unregister(1); }
    BenchBoardKind(const BenchBoardKind&) = delete;
    BenchBoardKind& operator=(const BenchBoardKind&) = delete;
};

void BM_RearrangeOutlinesOneAct(benchmark::State& state)
{
    const BenchBoardKind kind;
    BenchScript bench;
    SVScript& script = *bench.script;
    SVSPText& text = bench.Text();
    const SVElement* act = script.GetElementList().GetOutlineElement();
    if (!act || !script.GetBoard(1, 0)) {
        state.SkipWithError("the script has no outline element or no board");
        return;
    }
    // An act heading before every 20th scene, last first so that the offsets stay valid.
    script.ForceBuildSceneList();
    std::vector<int> actStarts;
    for (int scene = 0; scene < script.GetSceneCount(); scene += 20)
        actStarts.push_back(script.GetScene(scene).GetOffset());
    std::vector<std::shared_ptr<SVListItem>> beats(actStarts.size());
    for (int i = int(actStarts.size()) - 1; i >= 0; --i) {
        const int at = actStarts[std::size_t(i)];
        text.InsertText("ACT " + std::to_string(i + 1) + "\r", SVRangeSpec(at), false, false);
        script.ApplyElement(act, SVRangeSpec(at), true, true, false, false);
        beats[std::size_t(i)] = script.CreateListItemWithID(SVListItemType::Beat, SVUUID::Generate());
        script.GetListMgr().AddListItem(script.GetBoard(1, 0)->GetSubscriberID(), beats[std::size_t(i)]);
        SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
        SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(at));
        if (!run)
            run = &static_cast<SVSPParagraphRun&>(runs.NewParagraphRun(SVPositionSpec(at)));
        run->AddLink(beats[std::size_t(i)]->GetID(), text.GetWeakOwner(), 0);
    }
    script.SetScriptLoaded();
    if (beats.size() < 3) {
        state.SkipWithError("the screenplay has fewer than three acts");
        return;
    }
    const std::size_t size = std::size_t(text.GetTextSize());
    bool forward = true;
    for (auto _ : state) {
        // The second act before the first, then the first before the second again.
        const SVUUID moved = forward ? beats[1]->GetID() : beats[0]->GetID();
        const SVGenericRange<int> result = script.RearrangeOutlines({moved}, std::make_unique<SVPositionSpec>(0), nullptr);
        benchmark::DoNotOptimize(result);
        forward = !forward;
        state.PauseTiming();
        if (std::size_t(text.GetTextSize()) != size || result.start != 0) {
            state.SkipWithError("the move changed the text's length or landed elsewhere");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["acts"] = double(beats.size());
}
BENCHMARK(BM_RearrangeOutlinesOneAct)->Unit(benchmark::kMillisecond);

void BM_ReplaceElementIn2000Paragraphs(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    SVSPText& text = bench.Text();
    const SVElementList& list = script.GetElementList();
    const SVStyleSheetID action = list.GetActionElement()->GetParagraphSpec()->GetStyleSheetID();
    constexpr int kParagraphs = 2000;
    text.BeginUpdate();
    int made = 0;
    int paragraphs = 0;
    for (int start = 0; start < text.GetTextSize();) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
        if (script.GetElementTypeAt(SVRangeSpec(paragraph.start)) != SVElement::kSceneHeading) {
            text.SetStyleSheetID(action, SVRangeSpec(paragraph.start, paragraph.end));
            ++made;
        }
        ++paragraphs;
        if (paragraph.end <= start)
            break;
        start = paragraph.end;
    }
    text.EndUpdate(0);
    // Paragraphs of the element type (element ranges join neighbouring paragraphs of one element).
    auto count = [&](SVElement::ClassType type) {
        int found = 0;
        for (int start = 0; start < text.GetTextSize();) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
            found += script.GetElementTypeAt(SVRangeSpec(paragraph.start)) == type ? 1 : 0;
            if (paragraph.end <= start)
                break;
            start = paragraph.end;
        }
        return found;
    };
    if (paragraphs < kParagraphs || count(SVElement::kAction) != made) {
        state.SkipWithError("the screenplay does not hold 2,000 paragraphs with every one but the headings Action");
        return;
    }
    for (auto _ : state) {
        SVScriptUtils::ReplaceElementInScript("Action", "General", script);
        state.PauseTiming();
        if (count(SVElement::kGeneral) != made) {
            state.SkipWithError("not every Action paragraph was replaced");
            return;
        }
        SVScriptUtils::ReplaceElementInScript("General", "Action", script);
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = double(paragraphs);
    state.counters["replaced"] = double(made);
}
BENCHMARK(BM_ReplaceElementIn2000Paragraphs)->Unit(benchmark::kMillisecond);

} // namespace
