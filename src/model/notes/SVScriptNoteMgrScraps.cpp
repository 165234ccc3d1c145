/*
 * Carries notes through a scrap on copy and paste. Copying stores each note with offsets relative
 * to the copied range and its times as text. Pasting turns the offsets back into positions and
 * leaves the choice of ID and the new run to PasteScriptNote. Both do nothing for a scrap that is
 * not an SVSPScrapText.
 */
#include "model/notes/SVScriptNoteMgr.h"

#include "core/strings/SVDateTime.h"
#include "model/notes/SVSPScrapNoteScrapItem.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/scrap/SVSPScrapText.h"

#include <memory>

void SVScriptNoteMgr::CopyNotesToScrap(SVGalleyScrapText& scrap, const Range& range, int paragraphStart)
{
    auto* scriptScrap = dynamic_cast<SVSPScrapText*>(&scrap);
    SVScriptNoteRunsMgr* runs = GetRunsMgr();
    if (!scriptScrap || !runs)
        return;
    for (const auto& run : runs->GetNotesInRange(range, false)) {
        const NotePtr note = GetScriptNote(run->GetNoteID());
        if (!note)
            continue;
        const Range& anchor = run->GetRange();
        // For a range from 100 in a paragraph starting at 90, an anchor of 105 to 108 is stored as
        // 10, 5 and 3.
        scriptScrap->AddScriptNote(std::make_shared<SVSPScrapNoteScrapItem>(
            note, range.start - paragraphStart, anchor.start - range.start, anchor.end - anchor.start,
            SVSPScrapNoteScrapItem::ToTimeText(note->GetCreated()),
            SVSPScrapNoteScrapItem::ToTimeText(note->GetModified()), note->GetWriter()));
    }
}

void SVScriptNoteMgr::PasteNotesFromScrap(const SVGalleyScrapText& scrap, int position, bool newIDs)
{
    const auto* scriptScrap = dynamic_cast<const SVSPScrapText*>(&scrap);
    if (!scriptScrap)
        return;
    const int shift = scrap.GetLeadingSpaceAdded() ? 1 : 0;
    for (const SVSPScrapText::NoteItem& entry : scriptScrap->GetScriptNotes()) {
        const auto* item = dynamic_cast<const SVSPScrapNoteScrapItem*>(entry.get());
        if (!item || item->GetLength() < 0)
            continue;
        // Works on a copy, so the times and writer set below do not alter the scrap's own note.
        SVScriptNote note = item->GetNote();
        const auto created = sv::ParseDateTime(item->GetCreatedText());
        // A time text that does not parse leaves the time the note already has.
        if (!created.is_not_a_date_time())
            note.SetCreated(created);
        const auto modified = sv::ParseDateTime(item->GetModifiedText());
        if (!modified.is_not_a_date_time())
            note.SetModified(modified);
        note.SetWriter(item->GetWriter());
        // A leading space added to the scrap pushes the anchors one unit right: position 200 with
        // start offset 5 gives 206.
        const int start = position + item->GetStartOffset() + shift;
        // The note keeps its ID only while no note of this script has it.
        PasteScriptNote(note, Range(start, start + item->GetLength(), false), newIDs);
    }
}
