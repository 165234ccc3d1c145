// Dual dialogues in the 120-page screenplay of BenchScriptScreenplay.h (the built-in elements,
// page view on Letter paper, laid out through the engine's real font glue with the project's
// fonts, checked before it is timed):
// - BM_DualDialogueHitTest: what a mouse move over a dual dialogue on page 60 asks, the offset
//   under the point read from the object's engine record (as the press and the cursor do), the
//   point moving across both columns and the gap; the measuring copies of the record's columns
//   are kept between moves (target: 0.2 ms a move).
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using BenchScript = bench_script::screenplay;

[[noreturn]] void FailDualdialogue(const char* why)
{
    std::fprintf(stderr, "The dual-dialogue benchmark cannot run: %s\n", why);
    std::abort();
}

// A column copied from a speaker block of the script (its cue and its dialogue).
std::shared_ptr<SVSPScrapText> CopyBlock(SVSPText& text, int cue)
{
    const SVGenericRange<int> cueParagraph = SVParagraphRangeSpec::ParagraphAt(&text, cue, 0);
    const SVGenericRange<int> dialogue = SVParagraphRangeSpec::ParagraphAt(&text, cueParagraph.end, 0);
    // Without the last paragraph mark, as a speaker block is copied into a column.
    const SVRangeSpec block(cueParagraph.start, dialogue.end - 1);
    std::unique_ptr<SVGalleyScrapText> copied;
    text.CopyRangeToScrap(copied, block, 0);
    auto* scrap = dynamic_cast<SVSPScrapText*>(copied.get());
    if (!scrap)
        FailDualdialogue("a script text copies into a script scrap");
    scrap->SetState(block, text);
    scrap->SetOrigin(SVGalleyScrapText::kOriginDualDialogueColumn);
    copied.release();
    return std::shared_ptr<SVSPScrapText>(scrap);
}

void BM_DualDialogueHitTest(benchmark::State& state)
{
    BenchScript bench;
    SVScript& script = *bench.script;
    SVSPText& text = bench.Text();
    const int cue = bench.ParagraphOnPage(60, SVElement::kCharacter);
    const SVGenericRange<int> cueParagraph = SVParagraphRangeSpec::ParagraphAt(&text, cue, 0);
    const int nextCue = bench.ParagraphOnPage(61, SVElement::kCharacter);
    const std::shared_ptr<SVSPScrapText> left = CopyBlock(text, cueParagraph.start);
    const std::shared_ptr<SVSPScrapText> right = CopyBlock(text, nextCue);

    // An empty General paragraph before the cue holds the object.
    const int at = cueParagraph.start;
    text.InsertString("\r", SVRangeSpec(at, at));
    const SVElement* general = script.GetElementList().GetGeneralElement();
    text.SetStyleSheetID(general->GetParagraphSpec()->GetStyleSheetID(), SVRangeSpec(at, at));
    const SVEmbeddedDualDialogue made(&text, left, right);
    if (!text.InsertEmbeddedRef(made, SVPositionSpec(at), false))
        FailDualdialogue("the dual dialogue was not inserted");
    const memory_ref record = text.GetEmbedRecordAt(at);
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, at);
    if (!record || !object || object->GetHeight() <= 0)
        FailDualdialogue("no dual dialogue to hit");

    // A sweep over both columns and the gap, line by line.
    std::vector<SVGenericPoint<int>> points;
    for (int y = 1; y < object->GetHeight(); y += 6) {
        for (int x = -4; x < object->GetWidth() + 8; x += 23)
            points.emplace_back(x, y);
    }
    std::size_t next = 0;
    int sum = 0;
    for (auto _ : state) {
        sum += SVEmbeddedDualDialogue::GetPositionAtPoint(text, record, points[next]);
        next = next + 1 == points.size() ? 0 : next + 1;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["points"] = double(points.size());
    state.counters["height"] = double(object->GetHeight());
    SVEmbeddedDualDialogue::ClearCaches();
}
BENCHMARK(BM_DualDialogueHitTest)->Unit(benchmark::kMicrosecond);

} // namespace
