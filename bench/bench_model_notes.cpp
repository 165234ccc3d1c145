// The script notes' idle work on a 120-page screenplay (the paragraph cycle scene heading,
// action, character, parenthetical, dialogue, numbered scenes, in page view on Letter paper, laid
// out through the engine's real font glue with the project's fonts) holding 500 notes spread
// evenly over the text:
// - BM_RenumberNotes500: one periodic run of the note manager after a change marked a rebuild
//   pending: order, page and scene number of every note, the scene numbers looked up afresh
//   (target: 5 ms);
// - BM_NoteTickNothingPending: a periodic run with no change since the last one (nothing is
//   renumbered).
// Each benchmark runs a fixed number of iterations, so that the framework calls it once and its
// screenplay is built once.
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"
#include "BenchScriptSetUp.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kNotePages = 120;
constexpr int kNoteCount = 500;

struct BenchNotesScript {
    std::unique_ptr<SVScript> script;

    BenchNotesScript()
    {
        script = MakeBenchScript();
        SVSPText& text = *script->GetText();
        SVElementList& list = script->GetElementList();

        const std::vector<std::pair<const char*, const char*>> cycle = {
            {"Scene Heading", "INT. KITCHEN - NIGHT"},
            {"Action", "Rain beats against the window while the kettle starts to sing on the stove."},
            {"Character", "JOHN"},
            {"Parenthetical", "(quietly)"},
            {"Dialogue", "We should have left an hour ago, before the road to the farm went under."},
        };
        std::string all;
        std::vector<const SVElement*> elements;
        while (all.size() < static_cast<std::size_t>(kNotePages) * 2600) {
            for (const auto& [name, line] : cycle) {
                all += line;
                all += '\r';
                elements.push_back(list.FindElement(name));
            }
        }
        text.SetText(all, SVRangeSpec(0, 0), false, false);
        std::vector<int> starts;
        for (int start = 0; starts.size() < elements.size();) {
            starts.push_back(start);
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
            if (paragraph.end <= start)
                break;
            start = paragraph.end;
        }
        // Styles set from the last paragraph back, so that each one lays out only its own lines.
        std::vector<int> headings;
        for (std::size_t i = starts.size(); i-- > 0;) {
            const int end = i + 1 < starts.size() ? starts[i + 1] : text.GetTextSize();
            text.SetStyleSheetID(elements[i]->GetParagraphSpec()->GetStyleSheetID(), SVRangeSpec(starts[i], end));
            if (elements[i]->GetClassType() == SVElement::kSceneHeading)
                headings.insert(headings.begin(), starts[i]);
        }
        // Cut to the page count, at a paragraph's end.
        const int last = text.GetRange(SVPageRangeSpec(kNotePages)).start;
        if (last > 0 && last < text.GetTextSize())
            text.SetText(std::string(), SVRangeSpec(last - 1, text.GetTextSize()), false, false);
        std::erase_if(headings, [&text](int heading) { return heading >= text.GetTextSize(); });
        int scene = 0;
        for (const int heading : headings)
            SVParDataInfo::SetParagraphData(*text.GetScriptParagraphDataMgr(), SVParDataInfo::kNumber,
                                            std::to_string(++scene), heading);
        script->SetScriptLoaded();

        SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
        const int size = text.GetTextSize();
        for (int i = 0; i < kNoteCount; ++i) {
            const int at = static_cast<int>(static_cast<long long>(size - 10) * i / kNoteCount) + 5;
            auto note = std::make_shared<SVScriptNote>();
            const SVScriptNote::Time now = SVScriptNote::Now();
            notes.RegisterScriptNote(note, {at, at + 3, false}, note->GetRefID(), "Note " + std::to_string(i),
                                     SVColor(), "", SVWriter(), now, now, false, SVUUID::Nil());
        }
        notes.DoPeriodicAction();
        // Sound before timing: every note placed, in the right scene, on a page of the script.
        if (notes.GetPlacedCount() != kNoteCount || text.CountPages(0) < kNotePages)
            throw std::runtime_error("the notes' screenplay is not sound");
        const auto& runs = text.GetScriptNoteRunsMgr()->GetRuns();
        for (const auto& run : runs) {
            const auto note = run->GetNote();
            const int expected = SVParDataInfo::FindSceneStart(*text.GetScriptParagraphDataMgr(), run->GetRange().start);
            const std::string number =
                SVParDataInfo::GetParagraphDataString(*text.GetScriptParagraphDataMgr(), SVParDataInfo::kNumber, expected);
            if (!note || note->GetSceneNumber() != number || note->GetPageNumber().empty())
                throw std::runtime_error("a note of the screenplay is numbered wrongly");
        }
    }
    ~BenchNotesScript()
    {
        script.reset();
        ShutDownBenchEngine();
    }
    BenchNotesScript(const BenchNotesScript&) = delete;
    BenchNotesScript& operator=(const BenchNotesScript&) = delete;
};

void BM_RenumberNotes500(benchmark::State& state)
{
    BenchNotesScript bench;
    SVScriptNoteMgr& notes = *bench.script->GetScriptNoteMgr();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        centre.PostNotification("Script Changed", bench.script.get());
        state.ResumeTiming();
        notes.DoPeriodicAction();
    }
    state.counters["notes"] = double(notes.GetPlacedCount());
    state.counters["pages"] = double(bench.script->GetText()->CountPages(0));
}
BENCHMARK(BM_RenumberNotes500)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_NoteTickNothingPending(benchmark::State& state)
{
    BenchNotesScript bench;
    SVScriptNoteMgr& notes = *bench.script->GetScriptNoteMgr();
    const int before = notes.GetRenumberCount();
    for (auto _ : state)
        notes.DoPeriodicAction();
    if (notes.GetRenumberCount() != before)
        state.SkipWithError("renumbered without a change");
}
BENCHMARK(BM_NoteTickNothingPending)->Unit(benchmark::kMicrosecond)->Iterations(10000);

} // namespace
