/*
 * Turns clicks, cell edits, insertions and deletions in the notes table into calls on the script's
 * notes, and maps note notifications back onto table rows. The note ID is the link between both
 * sides: it is read from a row's cell, looked up in the note manager, and used to find the row
 * again. Insertion and deletion sync the script first, change the manager, update the table and
 * only then move the selection. Cell edits go through the note's setters with the script's text
 * and the current writer.
 */
#include "model/tables/delegates/SVScriptNoteDynamicTableDelegate.h"

#include "core/services/documents/SVWriter.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/colors/SVColor.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogController.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTable.h"

#include <algorithm>
#include <memory>

// What the notes delegate asks of the script and the table around an edit.
namespace sv::tables::noteedits {

// Null when the script or its text is missing, so callers test one pointer for both cases. The
// pointer is borrowed from the smart pointer the text hands out and does not keep the manager
// alive.
SVScriptNoteMgr* NoteMgrOf(const SVScript* script)
{
    const SVSPText* text = script ? script->GetText() : nullptr;
    return text ? text->GetScriptNoteMgr().get() : nullptr;
}

// A script without a text, or whose text is read-only, takes no edit from the table.
bool RefusesEdits(const SVScript* script)
{
    const SVSPText* text = script ? script->GetText() : nullptr;
    return !text || text->IsReadOnly();
}

// The note ID of a row ("UniqueId"); -1 when the row has none.
int NoteIdOf(const SVTableTypes::Row& row)
{
    const std::string& text = row.GetCellText(SVScriptNoteDynamicTableDelegate::kUniqueIdColumn).GetText();
    return text.empty() ? -1 : sv::ParseInt(text);
}

// The note ID of the table's selected row; -1 when none is selected.
int SelectedNoteId(const SVDynamicTable& table)
{
    const int selected = table.GetSelectedRow();
    // The range test has to come before GetRowRef: with 5 rows shown, a selected index of 5 gives
    // -1 instead of a read past the last row.
    if (selected < 0 || selected >= table.GetRowCountShown())
        return -1;
    return NoteIdOf(table.GetRowRef(selected));
}

// The note of the script's current note dialog; null without dialogs or a shown note.
std::shared_ptr<SVScriptNote> CurrentDialogNote(const SVScriptNoteMgr& manager)
{
    // The cast gives null both for missing hooks and for hooks of another type, and the two tests
    // below carry that null through to the result.
    const auto dialogs = std::dynamic_pointer_cast<SVScriptNoteDialogsMgr>(manager.GetDialogsHooks());
    const SVScriptNoteDialogsMgr::DialogPtr dialog = dialogs ? dialogs->GetCurrentDialog() : nullptr;
    return dialog ? dialog->GetNote() : nullptr;
}

} // namespace sv::tables::noteedits

namespace ne = sv::tables::noteedits;

// Replaces the stored row of the note whose ID arrives as text in info, and returns what AddRow
// gives. The answer is -3 for another notification, a missing manager, a note that no longer
// exists or a note without a stored row; in these cases the rows are left untouched.
int SVScriptNoteDynamicTableDelegate::UpdateRowsForNotification(const std::string& name, SVDynamicTableRows& rows,
                                                                const std::string& info, SVScript* script,
                                                                SVDynamicTable& table)
{
    if (name != "Script Note Data Updated")
        return -3;
    const SVScriptNoteMgr* manager = ne::NoteMgrOf(script);
    if (!manager)
        return -3;
    const int id = sv::ParseInt(info);
    const std::shared_ptr<SVScriptNote> note = manager->GetScriptNote(id);
    const int stored = note ? rows.FindKey(sv::FormatInt(id)) : -1;
    if (stored < 0)
        return -3;
    // The old row goes out before AddRow runs, so the note's key is not in the list twice.
    rows.Remove(stored);
    // The row is built anew whatever the cache holds, and takes the cached row's place.
    ForgetCachedRow(*script, id);
    const SVDynamicTableRows::RowPtr row = CurrentRow(*script, *note);
    return AddRow(rows, *row, table);
}

// Sends the edited cell to the one setter that belongs to its column and returns that setter's
// answer. Each failed check returns false before a setter is called, so a refused edit leaves the
// note as it was.
bool SVScriptNoteDynamicTableDelegate::ApplyCellEdit(SVDynamicTable& table, SVScript* script,
                                                     const SVTableTypes::Cell& cell)
{
    if (ne::RefusesEdits(script))
        return false;
    SVScriptNoteMgr* manager = ne::NoteMgrOf(script);
    // The row identifier is tried first because it names the row wherever it now stands. The row
    // index is a shown position, so as a fallback it must be translated to a stored index before
    // it can be used with GetRows.
    int stored = table.GetRows().FindKey(cell.mRowIdentifier);
    if (stored < 0 && cell.mRowIndex >= 0)
        stored = table.StoredIndexOf(cell.mRowIndex);
    if (!manager || stored < 0)
        return false;
    const std::shared_ptr<SVScriptNote> note = manager->GetScriptNote(ne::NoteIdOf(table.GetRows().At(stored)));
    if (!note)
        return false;
    // RefusesEdits has already ruled out a null script and a null text, so both dereferences hold.
    SVSPText& text = *script->GetText();
    const SVWriter writer = SVWriter::GetCurrentWriter();
    const std::string& id = cell.mColumnIdentifier;
    if (id == kTitle) {
        std::string title = cell.mText.GetText();
        return note->SetTitle(text, title, writer);
    }
    if (id == kType) {
        const std::string& type = cell.mText.GetText();
        // The kNoType label stands for a note without a type; it is passed on as an empty type so
        // that the label itself is not stored as one.
        return note->SetType(text, type == SVScriptNoteMgr::kNoType ? std::string() : type, writer);
    }
    if (id == kNote) {
        if (!note->GetBody())
            return false;
        SVAttributedString current;
        note->GetBody()->GetAttributedText(current);
        // A cell that was opened and left unchanged ends here, so SetBody is not called for it.
        if (current == cell.mText)
            return false;
        // The edited text in a copy of the body, which keeps the body's paragraph styles.
        SVGalleyText edited;
        edited.CopyFrom(*note->GetBody());
        edited.SetAttributedText(cell.mText);
        return note->SetBody(text, edited, writer);
    }
    if (id == kColorColumn) {
        // Hex text, or a name of the colour list the cell offers; a text that is no colour is
        // refused, never stored.
        const SVColor color = SVColor::FromName(cell.mText.GetText());
        if (!color.IsValid())
            return false;
        return note->SetColor(text, writer, color);
    }
    return false;
}

// Posts the navigate message for the row's note, with -1 for a row that has no ID. The message is
// a local object whose address goes into the notification, so an observer that needs the ID later
// must copy it before this method returns.
void SVScriptNoteDynamicTableDelegate::CellDoubleClicked(SVDynamicTable& table, const SVTableTypes::Row& row,
                                                         const SVTableTypes::Column&)
{
    const SVNavigateScriptNoteMessage message(ne::NoteIdOf(row));
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, &table));
}

// Works like CellDoubleClicked but posts the select message, the same type that GetRowForSelection
// reads to find the row of a note.
void SVScriptNoteDynamicTableDelegate::CellClicked(SVDynamicTable& table, const SVTableTypes::Row& row,
                                                   const SVTableTypes::Column&)
{
    const SVSelectScriptNoteMessage message(ne::NoteIdOf(row));
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, &table));
}

// Finds the shown row to select after a notification: the row of the note in question, else the
// row already selected, else -2. For names other than "Select ScriptNote" the note is that of the
// current dialog, and without such a note the answer is -2 even if a row is selected.
int SVScriptNoteDynamicTableDelegate::GetRowForSelection(SVDynamicTable& table, const SVNotification& notification,
                                                         SVScriptPaneInterface*)
{
    SVScript* script = table.GetScript();
    const SVScriptNoteMgr* manager = ne::NoteMgrOf(script);
    if (!manager || table.GetRowCountShown() == 0)
        return -2;
    int row = -1;
    if (notification.GetName() == "Select ScriptNote") {
        const auto* message = dynamic_cast<const SVSelectScriptNoteMessage*>(notification.GetMessage());
        row = table.FindRowIndex(message ? message->GetNoteID() : sv::ParseInt(notification.GetInfo()));
    } else {
        const std::shared_ptr<SVScriptNote> note = ne::CurrentDialogNote(*manager);
        if (!note)
            return -2;
        row = table.FindRowIndex(note->GetID());
    }
    if (row >= 0)
        return row;
    const int selected = table.GetSelectedRow();
    return selected >= 0 ? selected : -2;
}

// Hands the undo delegate the ID of the note selected before the insertion, or -1 when none is;
// other codes are ignored.
void SVScriptNoteDynamicTableDelegate::WillInsertScriptNote(SVDynamicTable& table, SVScript* script, int code)
{
    if (code != kWillInsertNoteCode || !script)
        return;
    script->NotifyUndoDelegate(kWillInsertNoteCode, ne::SelectedNoteId(table));
}

// Accepts only -1 as the row, since a note cannot be inserted at a chosen table position. The
// result is {-1, -1} when nothing was inserted; a new note whose row is not shown gives -1 for the
// row only, and is neither edited nor selected.
std::pair<int, int> SVScriptNoteDynamicTableDelegate::InsertNewRow(SVDynamicTable& table, int row)
{
    if (row != -1)
        return {-1, -1};
    // The sync precedes GetScript, so the manager is taken from the script as the table holds it
    // afterwards.
    table.SyncScript();
    SVScript* script = table.GetScript();
    SVScriptNoteMgr* manager = ne::NoteMgrOf(script);
    if (!manager || ne::RefusesEdits(script))
        return {-1, -1};
    const int id = manager->InsertScriptNote(false, -1);
    if (id < 0)
        return {-1, -1};
    // The table shows the new note's row before it is edited or selected.
    table.Update();
    const int shown = table.FindRowIndex(id);
    int column = -1;
    // The body column is the first choice for editing and the title column the second, whatever
    // their order on screen. With the title at 0 and the body at 1, editing starts in column 1.
    for (const char* edited : {kNote, kTitle}) {
        const std::vector<SVTableTypes::Column> columns = table.GetColumns(false);
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [&](const SVTableTypes::Column& shownColumn) { return shownColumn.mName == edited; });
        if (found != columns.end()) {
            column = static_cast<int>(found - columns.begin());
            break;
        }
    }
    if (shown >= 0) {
        if (column >= 0)
            table.StartEditingCell(shown, column);
        else
            table.SelectRow(shown);
    }
    return {shown, column};
}

// Deletes the single note of the row given by first. The last argument serves as a direction:
// nonzero moves the selection to the row before, zero keeps it at the same position. Returns the
// newly selected row, or -1 when the deletion is refused.
int SVScriptNoteDynamicTableDelegate::DeleteRows(SVDynamicTable& table, int first, int last)
{
    const int row = first;
    const bool backwards = last != 0;
    table.SyncScript();
    SVScript* script = table.GetScript();
    SVScriptNoteMgr* manager = ne::NoteMgrOf(script);
    if (!manager || ne::RefusesEdits(script) || row < 0 || row >= table.GetRowCountShown())
        return -1;
    const int id = ne::NoteIdOf(table.GetRowRef(row));
    if (id < 0 || !manager->GetScriptNote(id))
        return -1;
    manager->DeleteScriptNote(id);
    // The manager is asked again because only the note's absence shows that the deletion took
    // place.
    if (manager->GetScriptNote(id))
        return -1;
    table.Update();
    // With 5 rows, deleting row 2 selects row 1 backwards and row 2 forwards. Deleting the last
    // row, 4, leaves 4 rows, so both directions give 3.
    const int next = backwards ? std::max(row - 1, 0) : std::min(row, table.GetRowCountShown() - 1);
    if (next >= 0)
        table.SelectRow(next);
    return next;
}
