// The revision and locked-page commands of the script command handler.

#include "model/documents/SVSPCommandHndlr.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/dialogs/Filter.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVWaitCursor.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPCommandHndlrTexts.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/pagination/locks/SVAdjustPageChooser.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <utility>
#include <vector>

namespace {

constexpr char kScriptChanged[] = "Script Changed";

// The function-local static is created on first use, so a maker can be installed at any point of
// start-up. It holds an empty function until then, which ProcessAdjustCurrentLockedPage tests for.
SVSPCommandHndlr::AdjustPageChooserMaker& ChooserMaker()
{
    static SVSPCommandHndlr::AdjustPageChooserMaker maker;
    return maker;
}

// Takes the number of a text, not the text itself. Any answer other than kConfirm counts as a
// refusal.
bool Confirmed(int question)
{
    return ShowAlert(sv::commandtexts::Text(question), std::string(), kAlertYesNo) == SVSPCommandHndlr::kConfirm;
}

SVGenericRange<int> Selection(const SVSPText& text) { return text.GetRange(SVSelectionRangeSpec()); }

// Every tracked deletion of both columns of each dual dialogue that starts in the range goes; the
// columns' revision marks stay.
void RemoveColumnDeletions(SVSPText& text, const SVGenericRange<int>& range)
{
    // Offsets are gathered first and the objects opened afterwards, so no record is rewritten
    // while the visit is still running over the text.
    std::vector<int> offsets;
    text.VisitEmbeddedRefs(0, range, [&offsets](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() == kEmbeddedDualDialogue)
            offsets.push_back(offset);
    });
    for (const int offset : offsets) {
        // An offset that yields no dual dialogue object is passed over, and the others are still
        // handled.
        const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, offset);
        if (!object)
            continue;
        for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
            const std::shared_ptr<SVSPScrapText> column = object->GetColumnScrap(partition);
            const SVGalleyText* columnText = object->GetColumnText(partition);
            // The range reaches one position past the column's text: a column of 12 characters is
            // handled as 0 to 13.
            if (column && columnText)
                column->RemoveDeletions(-1, SVGenericRange<int>(0, columnText->GetTextSize() + 1));
        }
        // Both columns are changed in the object first; this single write then stores them in the
        // text's record.
        object->WriteToRecord();
    }
}

} // namespace

// Replaces the maker set before. Passing an empty function switches page adjusting off again.
void SVSPCommandHndlr::SetAdjustPageChooserMaker(AdjustPageChooserMaker maker) { ChooserMaker() = std::move(maker); }

// ---- revision marks ----

void SVSPCommandHndlr::ProcessClearRevision()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    TrackUsageEvent("ClearRevision");
    SVTextUpdateGuard batch(text.get(), 1);
    text->ScrollToSelection();
    {
        const SVUndoRecordingScope step(text.get(), kRevisionAction);
        // Read once and used for the marks, the locked pages and both kinds of deletions, so all
        // steps work on the same range.
        const SVGenericRange<int> selection = Selection(*text);
        // Revision id 0 takes the marks off the text. Locked page runs use -1 for the same purpose
        // further down.
        text->SetRevision(0, SVRangeSpec(selection.start, selection.end));

        // A locked page the selection covers whole (its last character may stay out) loses its
        // revision mark; a page only partly selected keeps it.
        if (text->HasLockedPages()) {
            SVLockedPageMgr& pages = text->GetLockedPageMgr();
            // A local copy, so the loop does not depend on the manager's own list while
            // SetRunRevision changes it. The index into the copy is also the run index handed back
            // to the manager.
            const std::vector<SVPageRun> runs = pages.GetRuns();
            for (std::size_t index = 0; index < runs.size(); ++index) {
                const int page = text->GetPageIndexAt(SVPositionSpec(runs[index].GetStart()), 0);
                const SVGenericRange<int> range = text->GetRange(SVPageRangeSpec(page));
                // For a page from 100 to 200, a selection of 100 to 199 is enough, but 101 to 200
                // is not, since the page start has to be inside.
                if (range.start >= selection.start && selection.end >= range.end - 1)
                    pages.SetRunRevision(static_cast<int>(index), -1);
            }
        }
        // A script may have no deletion manager; the columns below are still handled then.
        if (SVDeletionMgr* deletions = document->GetScript()->GetDeletionMgr())
            deletions->RemoveDeletionsInRange(-1, selection);
        // Dual dialogue columns keep their tracked deletions in scraps of their own, so they need
        // this separate pass.
        RemoveColumnDeletions(*text, selection);
        document->SetModified(true);
    }
}

void SVSPCommandHndlr::ProcessMarkRevised()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    TrackUsageEvent("MarkRevised");
    text->ScrollToSelection();
    const SVUndoRecordingScope step(text.get(), kRevisionAction);
    const SVGenericRange<int> selection = Selection(*text);
    // Uses the id of the active revision whether or not revision mode is on.
    text->SetRevision(text->GetRevisionMgr().GetActiveRevision().GetID(), SVRangeSpec(selection.start, selection.end));
    document->SetModified(true);
}

void SVSPCommandHndlr::ProcessRevisionMode()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    TrackUsageEvent("RevisionMode");
    SVRevisionMgr& revisions = text->GetRevisionMgr();
    // A plain toggle with no undo scope around it. ProcessLockPages relies on this and calls the
    // method only when the mode is off, so there it can only turn it on.
    revisions.SetRevisionMode(!revisions.GetRevisionMode());
    text->ClampSelection();
    document->SetModified(true);
}

// ---- locked pages ----

void SVSPCommandHndlr::ProcessLockPages()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    TrackUsageEvent("LockPages");
    // Has to be read before LockPages runs, because afterwards it could no longer tell a first
    // lock from a later one.
    const bool lockedBefore = text->HasLockedPages();
    // Steps recorded before the lock can no longer be undone once the pages are fixed.
    document->ClearUndoStacks();
    text->GetLockedPageMgr().LockPages();
    document->Refresh();
    // A repeated lock only shows the notice. The revision mode question comes up on the first
    // lock, and only while the mode is off.
    if (lockedBefore) {
        ShowAlert(sv::commandtexts::Text(sv::commandtexts::kLockedAgainNotice), std::string(), kAlertOK);
    } else if (!text->GetRevisionMgr().GetRevisionMode() &&
               ShowAlert(sv::commandtexts::Text(sv::commandtexts::kRevisionModeQuestion),
                         sv::commandtexts::Text(sv::commandtexts::kRevisionModeInformative), kAlertYesNo) == kConfirm) {
        ProcessRevisionMode();
    }
    document->SetModified(true);
}

// Both unlock commands share UnlockPages: false is for the pages added since the lock, true for
// all of them. The flag also picks the question and the usage event.
void SVSPCommandHndlr::ProcessUnlockAPages() { UnlockPages(false); }

void SVSPCommandHndlr::ProcessUnlockAllPages() { UnlockPages(true); }

// A cancelled question changes nothing: the undo history and the modified mark stay.
void SVSPCommandHndlr::UnlockPages(bool all)
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    TrackUsageEvent(all ? "UnlockAllPages" : "UnlockAPages");
    if (!Confirmed(all ? sv::commandtexts::kUnlockAllPagesQuestion : sv::commandtexts::kUnlockAPagesQuestion))
        return;
    {
        const SVWaitCursor wait;
        text->GetLockedPageMgr().UnlockPages(all);
        // Lays out the whole document, not just the selection, before the refresh. The inner scope
        // ends the wait cursor once this is done.
        text->Relayout(SVDocumentRangeSpec());
    }
    document->Refresh();
    FinishLockedPageChange(*document);
}

void SVSPCommandHndlr::ProcessRelockPages()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    TrackUsageEvent("RelockPages");
    // The test for locked pages comes first, so the user is not asked about pages that are not
    // there.
    if (!text->HasLockedPages() || !Confirmed(sv::commandtexts::kRelockPagesQuestion))
        return;
    text->GetLockedPageMgr().RelockPagesAfter(SVPositionSpec(Selection(*text).start));
    // The refresh comes before FinishLockedPageChange, so receivers of its notification are called
    // after the display was brought up to date.
    document->Refresh();
    FinishLockedPageChange(*document);
}

void SVSPCommandHndlr::ProcessAdjustCurrentLockedPage()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    TrackUsageEvent("AdjustLockedPage");
    // The maker is tested before the question, so nobody confirms an adjustment that could not be
    // carried out. The maker may still return null, which ends the command without a change.
    if (!text->HasLockedPages() || !ChooserMaker() || !Confirmed(sv::commandtexts::kAdjustPageQuestion))
        return;
    const std::unique_ptr<SVAdjustPageChooser> chooser = ChooserMaker()();
    if (!chooser)
        return;
    // The page is adjusted at the start of the caret's paragraph, not at the caret itself. With
    // the caret at 130 in a paragraph that starts at 120, the position passed is 120.
    const int paragraphStart = text->GetRange(SVParagraphRangeSpec(SVRangeSpec(Selection(*text).start))).start;
    text->GetLockedPageMgr().AdjustPage(SVPositionSpec(paragraphStart), *chooser);
    document->Refresh();
    FinishLockedPageChange(*document);
}

void SVSPCommandHndlr::ProcessEditLockedPageNumber()
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    TrackUsageEvent("EditLockedPageNumber");
    if (!text->HasLockedPages())
        return;
    const InputDialogResult answer =
        ShowInputDialog(sv::commandtexts::Text(sv::commandtexts::kLockedPageNumberPrompt),
                        sv::commandtexts::Text(sv::commandtexts::kLockedPageNumberTitle), std::string(), "OK", Filter());
    if (answer.IsCancelled())
        return;
    // The answer goes to the manager as typed, even when it is empty; only a cancelled dialog
    // leaves the label alone.
    text->GetLockedPageMgr().SetPageLabel(SVPositionSpec(Selection(*text).start), answer.GetText());
    // A new label is only redrawn here, without the Refresh that the page-changing commands call.
    document->Redraw();
    document->SetModified(true);
    // Announced as a change of scene numbers, not as "Script Changed", with the text as the
    // object.
    SVNotificationCenter::GetInstance().PostNotification(SVParDataInfo::kSceneNumbersChanged, text.get());
}

void SVSPCommandHndlr::ProcessAddLockedPage() { ApplyLockedPageEdit(true); }

void SVSPCommandHndlr::ProcessUnlockPage() { ApplyLockedPageEdit(false); }

// Shared by Add Locked Page and Unlock Page. It does its own closing steps instead of calling
// FinishLockedPageChange: it does not clear the undo stacks itself, and it posts the notification
// with the script text as the object, where the other passes the script.
void SVSPCommandHndlr::ApplyLockedPageEdit(bool add)
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    TrackUsageEvent(add ? "AddLockedPage" : "UnlockPage");
    if (!text->HasLockedPages() ||
        !Confirmed(add ? sv::commandtexts::kAddLockedPageQuestion : sv::commandtexts::kUnlockPageQuestion))
        return;
    const SVPositionSpec at(Selection(*text).start);
    if (add)
        text->GetLockedPageMgr().InsertPageBreak(at);
    else
        text->GetLockedPageMgr().UnlockPageAt(at);
    document->Refresh();
    SVNotificationCenter::GetInstance().PostNotification(kScriptChanged, text.get());
    document->SetModified(true);
}

// Called as the last step of unlocking, relocking and adjusting, after the refresh. Undo steps
// recorded against the former page locks are dropped here.
void SVSPCommandHndlr::FinishLockedPageChange(SVSPDocument& document)
{
    document.ClearUndoStacks();
    document.SetModified(true);
    SVNotificationCenter::GetInstance().PostNotification(kScriptChanged, document.GetScript());
}
