// The undo of a script note's deletion on the 120-page script of bench/gen_svx (read through the
// document format into a script document in page view, laid out with the project's fonts), which
// holds a note on every fortieth paragraph:
// - BM_NoteUndoDelete120Pages: one undo of the deletion of a note in the middle of the script (the
//   note put back with its ID at its anchor, the notes renumbered) and its redo (the note deleted
//   again and captured afresh) (target: 2 ms for the pair).
// The note and its anchor are checked after the undo and after the redo of the first iteration.
#include "BenchGeneratedScript.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kParagraphsPerNote = 40;

struct NoteUndoBench {
    SVSPDocument* document = nullptr;
    SVSPText* text = nullptr;
    SVScriptNoteMgr* notes = nullptr;
    int deleted = -1;
    SVGenericRange<int> anchor{0, 0, false};
};

// The generated script with its notes and the middle one deleted; null when it could not be read
// or the deletion recorded no step.
NoteUndoBench* NoteUndo()
{
    static const std::unique_ptr<NoteUndoBench> bench = []() -> std::unique_ptr<NoteUndoBench> {
        SVSPDocument* document = bench_generated::Script120Pages();
        if (!document || !document->GetScript() || !document->GetScript()->GetText())
            return nullptr;
        auto made = std::make_unique<NoteUndoBench>();
        made->document = document;
        made->text = document->GetScript()->GetText();
        made->notes = made->text->GetScriptNoteMgr().get();
        if (!made->notes)
            return nullptr;
        const std::u16string all = made->text->ImpGetText16(SVRangeSpec(0, made->text->GetTextSize()), 0, 0, 0, 0);
        std::vector<int> ids;
        int paragraph = 0;
        for (std::size_t at = 0; at + 4 < all.size(); ++at) {
            if (all[at] != u'\r')
                continue;
            if (++paragraph % kParagraphsPerNote != 0)
                continue;
            const int start = static_cast<int>(at) + 1;
            auto note = std::make_shared<SVScriptNote>();
            const SVScriptNote::Time now = SVScriptNote::Now();
            ids.push_back(made->notes->RegisterScriptNote(note, {start, start + 3, false}, note->GetRefID(), "Note",
                                                          SVColor(), "", SVWriter(), now, now, false, SVUUID::Nil()));
        }
        if (ids.empty())
            return nullptr;
        made->deleted = ids[ids.size() / 2];
        made->anchor = made->text->GetScriptNoteRunsMgr()->GetRun(made->deleted)->GetRange();
        SVUndoMgr* undo = document->GetScript()->GetUndoMgr();
        const std::size_t steps = undo ? undo->GetUndoCount() : 0;
        made->notes->DeleteScriptNote(made->deleted);
        if (!undo || undo->GetUndoCount() != steps + 1 || made->notes->GetScriptNote(made->deleted))
            return nullptr;
        return made;
    }();
    return bench.get();
}

// Whether the deleted note is back at its anchor.
bool IsBack(const NoteUndoBench& bench)
{
    if (!bench.notes->GetScriptNote(bench.deleted))
        return false;
    const SVScriptNoteRunsMgr::RunPtr run = bench.text->GetScriptNoteRunsMgr()->GetRun(bench.deleted);
    return run && run->GetRange().start == bench.anchor.start && run->GetRange().end == bench.anchor.end;
}

void BM_NoteUndoDelete120Pages(benchmark::State& state)
{
    NoteUndoBench* bench = NoteUndo();
    if (!bench) {
        state.SkipWithError("the generated script could not be read or its note deletion recorded no step");
        return;
    }
    SVUndoMgr& undo = *bench->document->GetScript()->GetUndoMgr();
    bool checked = false;
    for (auto _ : state) {
        undo.Undo();
        if (!checked && !IsBack(*bench)) {
            state.SkipWithError("the undo did not put the note back at its anchor");
            return;
        }
        undo.Redo();
        if (!checked && bench->notes->GetScriptNote(bench->deleted)) {
            state.SkipWithError("the redo did not delete the note again");
            return;
        }
        checked = true;
    }
    state.counters["notes"] = double(bench->notes->GetNoteCount());
    state.counters["pages"] = double(bench->text->CountPages(0));
}
BENCHMARK(BM_NoteUndoDelete120Pages)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
