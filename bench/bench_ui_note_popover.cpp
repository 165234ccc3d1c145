// The note popover over the 120-page script of bench/gen_svx (BenchShownScriptView.h: read
// through the document format, laid out with the project's fonts, shown in a script view in a
// 1200 × 900 window on the offscreen platform), with a note anchored in an Action paragraph on
// page 60, scrolled into view:
// - BM_NotePopoverOpen: the note's popover opened through the script's dialogs manager, as a
//   click on its flag opens it, and the events processed until it is shown and laid out beside
//   the flag (target 30 ms). Closing it again is not timed.
// Before timing, the popover is checked to show the note's title beside its flag.
#include "BenchShownScriptView.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogFactory.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogFactory.h"
#include "ui/notes/SCScriptNoteDialogViewController.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QLineEdit>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The popover of the dialogs manager's current dialog; null when none shows.
SCScriptNoteDialogViewController* Shown(SVScriptNoteDialogsMgr& dialogs)
{
    auto* dialog = dynamic_cast<SCScriptNoteDialogController*>(dialogs.GetCurrentDialog().get());
    return dialog && dialog->IsShowing() ? dialog->GetViewController() : nullptr;
}

void BM_NotePopoverOpen(benchmark::State& state)
{
    BenchShownScriptView<BenchScriptView> shown(state);
    if (!shown.text)
        return;
    SVSPText& text = *shown.text;
    sv::ui::InstallScriptNoteDialogFactory();
    SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    SVScriptNoteDialogsMgr& dialogs = SVScriptNoteDialogsMgr::For(notes);
    const int at = text.GetRange(SVPageRangeSpec(59)).start + 1;
    auto made = std::make_shared<SVScriptNote>();
    const SVScriptNote::Time now = SVScriptNote::Now();
    const int id = notes.RegisterScriptNote(made, {at, at + 3, false}, made->GetRefID(), "Page sixty", SVColor(), "",
                                            SVWriter(), now, now, false, SVUUID::Nil());
    const std::shared_ptr<SVScriptNote> note = notes.GetScriptNote(id);
    text.SetSelection(SVRangeSpec(at), false);
    text.ScrollToSelection();
    shown.Settle();

    dialogs.ShowDialog(note, false, false);
    shown.Settle();
    SCScriptNoteDialogViewController* popover = Shown(dialogs);
    if (!popover || popover->GetTitleField()->text() != "Page sixty" || popover->GetScriptView() != shown.view ||
        !popover->GetPopover()->geometry().intersects(shown.window->geometry())) {
        state.SkipWithError("the note's popover did not show its title beside its flag");
        return;
    }
    dialogs.GetCurrentDialog()->Close(true, false);
    shown.Settle();

    for (auto _ : state) {
        dialogs.ShowDialog(note, false, false);
        shown.Settle();
        state.PauseTiming();
        if (!Shown(dialogs)) {
            state.SkipWithError("the popover did not show");
            break;
        }
        dialogs.GetCurrentDialog()->Close(true, false);
        shown.Settle();
        state.ResumeTiming();
    }
    state.counters["pages"] = double(text.CountPages(0));
    SVScriptNoteDialogFactory::Reset();
}
BENCHMARK(BM_NotePopoverOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
