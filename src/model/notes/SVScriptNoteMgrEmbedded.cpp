/*
 * Turns note objects embedded in the script text into managed notes, and collects the notes
 * referred to inside a dual dialogue. Both walk the text by offset, with an embedded object taking
 * two units. The conversion reads an object, removes it and then places the note where it stood,
 * so the anchor already fits the shortened text.
 */
#include "model/notes/SVScriptNoteMgr.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteEmbeddedRef.h"
#include "model/scripttext/SVSPText.h"

#include <exception>
#include <memory>

void SVScriptNoteMgr::ConvertEmbeddedNotes()
{
    if (!mText)
        return;
    // Kept because the removals shorten the text; it is cut to the new size at the end. In a text
    // of 100 units, a selection of 98 to 100 becomes 96 to 96 after two conversions.
    const SVGenericRange<int> selection = mText->GetSelectionRange();
    int offset = 0;
    while (offset < mText->GetTextSize()) {
        const SVEmbeddedRef found = mText->FindEmbeddedRef(offset, kEmbeddedScriptNote);
        if (!found.IsValid() || !found.GetRecord())
            break;
        std::unique_ptr<SVScriptNoteEmbeddedRef> object;
        try {
            object = std::make_unique<SVScriptNoteEmbeddedRef>(found.GetRecord(), mText);
        } catch (const std::exception&) {
            // A note that does not read is lost alone: its object goes, the text stays.
            const int size = mText->GetTextSize();
            mText->RemoveText(SVRangeSpec(offset, offset + 2));
            // After a real removal the offset stays, because the following text has moved up to
            // it. If the size did not drop by two, the offset steps over the object so that the
            // loop goes on.
            if (mText->GetTextSize() != size - 2)
                offset += 2;
            continue;
        }
        const int id = NextID();
        const NotePtr note = NewScriptNote(id);
        note->SetBodyText(object->GetText());
        const SVNoteMarker* definition = FindDefinition(object->GetMarkerID());
        // A marker without a definition gives the note an empty type.
        const std::string type = definition ? definition->GetName() : std::string();
        note->SetTypeValue(type);
        AddTypeName(type);
        const int size = mText->GetTextSize();
        mText->RemoveText(SVRangeSpec(offset, offset + 2));
        // A removal the text kept (a tracked deletion) would meet the same object again.
        if (mText->GetTextSize() != size - 2) {
            offset += 2;
            continue;
        }
        PlaceScriptNote(id, note, Range{offset, offset, false});
    }
    mText->SetSelection(SVRangeSpec(SVGenericRange<int>{std::min(selection.start, mText->GetTextSize()),
                                                         std::min(selection.end, mText->GetTextSize()), false}),
                        false);
}

// Returns the notes in the order the columns are visited. References to IDs this manager does not
// hold are skipped, and the result is empty when no usable dual dialogue is found.
std::deque<SVScriptNoteMgr::NotePtr> SVScriptNoteMgr::GetDualDialogueNotes(int& position) const
{
    std::deque<NotePtr> notes;
    if (!mText || position >= mText->GetTextSize())
        return notes;
    const SVEmbeddedRef dual = mText->FindEmbeddedRef(position, kEmbeddedDualDialogue);
    if (!dual.IsValid() || !dual.GetRecord())
        return notes;
    mText->VisitEmbeddedColumns(dual.GetRecord(), position, [&](SVGalleyText& column) {
        for (int offset = 0; offset < column.GetTextSize(); offset += 2) {
            const SVEmbeddedRef found = column.FindEmbeddedRef(offset, kEmbeddedScriptNote);
            if (!found.IsValid() || !found.GetRecord()) {
                offset = column.GetTextSize();
                break;
            }
            const SVScriptNoteEmbeddedRef object(found.GetRecord(), mText);
            if (const NotePtr note = GetScriptNote(object.GetNoteID()))
                notes.push_back(note);
        }
        // A column that has run out of note objects ends only its own loop; the visit goes on to
        // the next column.
        return kVisitorContinue;
    });
    return notes;
}
