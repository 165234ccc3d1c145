/*
 * Carries a note dialog between its platform side and the note. Init stores the references,
 * StartObserving registers for notifications, and Notify turns these into moves, refreshes or
 * closes, while the save and change methods write into the note. Methods that need the note lock
 * the weak reference anew, which also keeps the note alive until they return. Title, body and
 * colour edits first ask whether the script is being undone. Deletion and moves to a neighbouring
 * note go through the dialogs manager, which may close this dialog during the call.
 */
#include "model/notes/dialogs/SVScriptNoteDialogController.h"

#include "core/services/app/SVCollabControllerBase.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/formats/SVAttributedString.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/ScriptNoteNames.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

#include <utility>

namespace {

constexpr char kScrollPositionChanged[] = "Scroll Position Changed";
constexpr char kAppearanceChanged[] = "Appearance Changed";
constexpr char kClosePopover[] = "Close Script Note Popover";
constexpr char kSessionWillEnd[] = "App Session Will End";

SVDocument* DocumentOf(const SVSPText& text)
{
    // The text's undo manager is also its document when the cast succeeds; for another kind of
    // undo manager the null goes on to IsSessionDocument.
    return dynamic_cast<SVDocument*>(text.GetUndoMgr());
}

} // namespace

SVScriptNoteDialogController::~SVScriptNoteDialogController()
{
    StopObserving();
}

void SVScriptNoteDialogController::Init(const NotePtr& note, const NoteMgrPtr& noteMgr,
                                        SVScriptNoteDialogsMgr* dialogsMgr)
{
    mNote = note;
    mNoteMgr = noteMgr;
    // For a manager that no shared_ptr owns, weak_from_this gives an empty reference, and
    // GetDialogsMgr then answers null.
    mDialogsMgr = dialogsMgr ? dialogsMgr->weak_from_this() : std::weak_ptr<SVScriptNoteDialogsMgr>();
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    // The pane active at this moment is kept for previous and next, so a pane should be activated
    // before Init, as ShowDialog does.
    mPane = display ? display->GetActivePane() : nullptr;
}

void SVScriptNoteDialogController::StartObserving()
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(this, kScrollPositionChanged);
    centre.AddObserver(this, kAppearanceChanged);
    centre.AddObserver(this, kSessionWillEnd);
    // These two are bound to the text as sender, so that notes of another script neither close nor
    // refresh this dialog. Without a text only the three general registrations are made.
    if (SVSPText* text = GetScriptText()) {
        centre.AddObserver(this, kClosePopover, text);
        centre.AddObserver(this, sv::notes::kScriptNoteDataUpdated, text);
    }
}

void SVScriptNoteDialogController::StopObserving()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
}

void SVScriptNoteDialogController::Notify(const SVNotification& notification)
{
    // Registrations can outlast the popover, so a dialog that is no longer on screen ignores
    // whatever still arrives.
    if (!IsShowing())
        return;
    const std::string name = notification.GetName();
    if (name == kScrollPositionChanged || name == kAppearanceChanged) {
        UpdatePosition();
    } else if (name == kClosePopover || name == kSessionWillEnd) {
        const NotePtr note = GetNote();
        if (!note) {
            // With the note gone there is no ID to compare, so the dialog closes whatever note the
            // message names.
            Close(false, true);
            return;
        }
        const auto* message = dynamic_cast<const SVCloseScriptNotePopoverMessage*>(notification.GetMessage());
        const int id = message ? message->GetNoteID() : -1;
        // A message with ID 7 closes only the dialog of note 7. ID -1, or a notification without
        // this message type, closes the dialog of whichever note is shown, and so does the end of
        // the session.
        if (id == note->GetID() || id == -1 || name == kSessionWillEnd)
            Close(true, true);
    } else if (name == sv::notes::kScriptNoteDataUpdated) {
        Refresh();
    }
}

bool SVScriptNoteDialogController::IsUndoing(const SVSPText& text)
{
    const SVUndoMgr* undo = text.GetUndoMgr();
    // A text without an undo manager counts as not undoing, so its edits go through.
    return undo && undo->GetState() != SVUndoMgr::kIdle;
}

SVSPText* SVScriptNoteDialogController::GetScriptText() const
{
    const NoteMgrPtr manager = GetNoteMgr();
    return manager ? manager->GetScriptText() : nullptr;
}

std::string SVScriptNoteDialogController::GetTitle() const
{
    const NotePtr note = GetNote();
    if (!note)
        return {};
    constexpr char kBlanks[] = "\t\r ";
    const std::string title = note->GetName();
    const std::size_t first = title.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    // For a tab, a blank, "Act one", a blank and a carriage return, the first kept index is 2 and
    // the last is 8, so 8 + 1 - 2 = 7 characters remain. Blanks inside the title stay.
    return title.substr(first, title.find_last_not_of(kBlanks) + 1 - first);
}

SVWriter SVScriptNoteDialogController::GetWriter() const
{
    const NotePtr note = GetNote();
    return note ? note->GetWriter() : SVWriter();
}

SVColor SVScriptNoteDialogController::GetDisplayColor() const
{
    const NotePtr note = GetNote();
    if (!note)
        return SVColor::NoColor().GetContrastColor();
    // Takes the same colour as the branch above for a gone note, so the dialog looks alike in both
    // cases.
    const SVColor& color = note->GetColor();
    return color == SVColor::NoColor() ? color.GetContrastColor() : color;
}

SVScriptNoteMgr::TypeNameSet SVScriptNoteDialogController::GetTypeNames() const
{
    const NoteMgrPtr manager = GetNoteMgr();
    return manager ? manager->GetTypeNameSet() : SVScriptNoteMgr::TypeNameSet();
}

std::string SVScriptNoteDialogController::GetEditingLine() const
{
    const SVCollabFactory::Holder& factory = SVCollabFactory::GetInstance();
    SVSPText* text = GetScriptText();
    const NotePtr note = GetNote();
    // Lock owners matter only in a session document, so outside one the line stays empty without
    // asking the delegate.
    if (!factory || !text || !note || !factory->IsSessionDocument(DocumentOf(*text)))
        return {};
    const SVSPTextCommandDelegate* delegate = text->GetCommandDelegate();
    const std::string holder = delegate ? delegate->GetScriptNoteLockOwner(note->GetID()) : std::string();
    // The current writer's own lock is no news to that writer; only another holder gives a line.
    if (holder.empty() || holder == SVWriter::GetCurrentWriter().GetID())
        return {};
    std::string line = "Being edited";
    const SVCollabControllerBase* controller = factory->GetController();
    const std::string user = controller ? controller->GetUserNameForWriterID(holder) : std::string();
    if (!user.empty())
        line += " by " + user;
    return line;
}

bool SVScriptNoteDialogController::IsEditable() const
{
    SVSPText* text = GetScriptText();
    const NotePtr note = GetNote();
    // A missing text or note also answers false, so a dialog whose note has gone offers no
    // editing.
    return text && note && !SVScriptNote::IsLockedByOther(*text, note->GetID(), SVWriter::GetCurrentWriter().GetID());
}

std::unique_ptr<SVGalleyText> SVScriptNoteDialogController::MakeBodyCopy() const
{
    const NotePtr note = GetNote();
    if (!note || !note->GetBody())
        return nullptr;
    return std::make_unique<SVGalleyText>(*note->GetBody());
}

void SVScriptNoteDialogController::SaveTitle(std::string title)
{
    const NotePtr note = GetNote();
    SVSPText* text = GetScriptText();
    // Saving while a step is undone or redone would write the old field contents over what the
    // step restores.
    if (note && text && !IsUndoing(*text))
        note->SetTitle(*text, title, SVWriter::GetCurrentWriter());
}

void SVScriptNoteDialogController::SaveBody(SVGalleyText& editedBody)
{
    const NotePtr note = GetNote();
    SVSPText* text = GetScriptText();
    if (!note || !text || !note->GetBody() || IsUndoing(*text))
        return;
    // Both texts are compared with their formats, so closing a dialog whose body was left alone
    // does not call SetBody and adds no edit.
    SVAttributedString edited;
    SVAttributedString current;
    editedBody.GetAttributedText(edited);
    note->GetBody()->GetAttributedText(current);
    if (!(edited == current))
        note->SetBody(*text, editedBody, SVWriter::GetCurrentWriter());
}

void SVScriptNoteDialogController::SaveEdits(const std::string& title, SVGalleyText* editedBody)
{
    SaveTitle(title);
    // A null body means that the platform side has no body copy to save; the title is saved all
    // the same.
    if (editedBody)
        SaveBody(*editedBody);
}

void SVScriptNoteDialogController::ChangeType(std::string typeName)
{
    const NotePtr note = GetNote();
    const NoteMgrPtr manager = GetNoteMgr();
    // The menu already shows the writer's choice by now, so only a refusal needs it set back.
    if (note && manager && !manager->ChangeNoteType(*note, typeName))
        RefreshType();
}

void SVScriptNoteDialogController::ChangeColor(const SVColor& color)
{
    const NotePtr note = GetNote();
    SVSPText* text = GetScriptText();
    if (note && text && !IsUndoing(*text))
        note->SetColor(*text, SVWriter::GetCurrentWriter(), color);
}

void SVScriptNoteDialogController::SelectColor(const SVColor& color)
{
    const int index = SVColorMenuMgr::FindPaletteIndex(color);
    // In a palette of 16 colours the entries are 0 to 15; a colour not found gives a negative
    // index and selects 16.
    SelectColorIndex(index < 0 ? SVColorMenuMgr::GetPaletteCount() : index);
}

void SVScriptNoteDialogController::HandleDelete(bool flag)
{
    const std::shared_ptr<SVScriptNoteDialogsMgr> dialogs = GetDialogsMgr();
    if (flag || !dialogs)
        return;
    const NotePtr note = GetNote();
    // A note another writer holds stays, and so does its dialog.
    if (!note || !IsEditable())
        return;
    // Observing stops only after the checks above, so a refused deletion leaves the dialog
    // following its note. From here on, notifications sent during the deletion no longer reach it.
    // DeleteNote may drop the last reference to this controller, so no member may be used after
    // the call.
    StopObserving();
    dialogs->DeleteNote(note);
}

void SVScriptNoteDialogController::ShowNext()
{
    const std::shared_ptr<SVScriptNoteDialogsMgr> dialogs = GetDialogsMgr();
    // The locked references keep the note and the dialogs manager alive through the call, which
    // can close this very dialog.
    if (const NotePtr note = GetNote(); note && dialogs)
        dialogs->ShowAdjacentNote(note, false, mPane);
}

void SVScriptNoteDialogController::ShowPrevious()
{
    const std::shared_ptr<SVScriptNoteDialogsMgr> dialogs = GetDialogsMgr();
    if (const NotePtr note = GetNote(); note && dialogs)
        dialogs->ShowAdjacentNote(note, true, mPane);
}

void SVScriptNoteDialogController::UndoApplied(std::int32_t undoKind)
{
    // The note as the step left it, whatever the dialog heard while it was being shown again.
    Refresh();
    // Focus moves only after the refresh, so it lands in a field that shows the restored text.
    // Other undo kinds leave the focus where it is.
    if (undoKind == SVScriptNote::kUndoBody)
        FocusEditor(true);
    else if (undoKind == SVScriptNote::kUndoTitle)
        FocusEditor(false);
}
