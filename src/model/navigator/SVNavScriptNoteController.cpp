/*
 * Keeps one script note, its manager and the pane's controls in step with the active script pane.
 * Notifications arrive in Notify, which selects a note, navigates to one or takes a picked colour.
 * RefreshData loads the current note into the controls, and the Save methods carry control values
 * back into the note. SetCurrentNote saves the old note before it replaces mCurrentNote and
 * mNoteMgr, and stores the pair in the script pane, from where AttachToPane reads it back. mSaving
 * stops one SaveEverything from starting inside another, and CanEdit guards every change to a
 * note.
 */
#include "model/navigator/SVNavScriptNoteController.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/formats/SVAttributedString.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/navigator/SVColorMessage.h"
#include "model/navigator/SVNavigator.h"
#include "model/navigator/SVNavigatorWindow.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteDialogsHooks.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVPaneNavigator.h"
#include "model/textpanes/SVTextDisplay.h"

namespace {

// static_pointer_cast checks nothing at run time, so first has to hold the note and second the
// manager, the order in which StateOf fills the pair.
SVNavScriptNoteController::NotePtr NoteOf(const SVScriptPaneInterface::NoteState& state)
{
    return std::static_pointer_cast<SVScriptNote>(state.first);
}

SVNavScriptNoteController::ManagerPtr ManagerOf(const SVScriptPaneInterface::NoteState& state)
{
    return std::static_pointer_cast<SVScriptNoteMgr>(state.second);
}

SVScriptPaneInterface::NoteState StateOf(const SVNavScriptNoteController::NotePtr& note,
                                         const SVNavScriptNoteController::ManagerPtr& manager)
{
    return {note, manager};
}

} // namespace

// During construction the call reaches this class's own AttachToPane, which uses none of the
// platform's pure virtual controls; their overrides do not exist yet.
SVNavScriptNoteController::SVNavScriptNoteController() { AttachToPane(nullptr); }

SVNavScriptNoteController::~SVNavScriptNoteController() { StopObserving(); }

SVScript* SVNavScriptNoteController::ActiveScript()
{
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    return display ? display->GetFrontScript() : nullptr;
}

SVScriptPaneInterface* SVNavScriptNoteController::ActiveScriptPane()
{
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    return display ? dynamic_cast<SVScriptPaneInterface*>(display->GetActivePane()) : nullptr;
}

bool SVNavScriptNoteController::IsEditSaveEnabled() const { return SVNavigator::GetInstance()->IsEditSaveEnabled(); }

// False without an active script or text as well. The Save methods, InsertNote and both delete
// methods ask here, so a new edit path has to do the same.
bool SVNavScriptNoteController::CanEdit()
{
    SVScript* script = ActiveScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    return text && !text->IsReadOnly() && !IsCommandBlocked();
}

// ---- the shown note ----

void SVNavScriptNoteController::SetCurrentNote(const NotePtr& note, const ManagerPtr& manager)
{
    // Has to come first: the controls still show the old note, and once mCurrentNote is replaced
    // their values would be written into the new one.
    SaveEverything();
    mNoteMgr = manager;
    mCurrentNote = note;
    SVScriptPaneInterface* pane = ActiveScriptPane();
    if (pane && pane->GetScript())
        pane->SetNoteState(StateOf(note, manager));
}

void SVNavScriptNoteController::TakeDialogNote()
{
    const SVScriptNoteDialogsHooks* dialogs = mNoteMgr ? mNoteMgr->GetDialogsHooks().get() : nullptr;
    const int id = dialogs ? dialogs->GetShownNoteID() : -1;
    if (id == -1 || (mCurrentNote && mCurrentNote->GetID() == id))
        return;
    if (NotePtr note = mNoteMgr->GetScriptNote(id))
        SetCurrentNote(note, mNoteMgr);
}

// Works in the opposite direction to SetCurrentNote: the pair comes from the pane and is not
// stored back. Without a pane that has a script, both fields are cleared so that no note of an
// earlier script stays behind.
void SVNavScriptNoteController::AttachToPane(SVScriptPaneInterface* pane)
{
    if (!pane)
        pane = ActiveScriptPane();
    if (pane && pane->GetScript()) {
        const SVScriptPaneInterface::NoteState state = pane->GetNoteState();
        mNoteMgr = ManagerOf(state);
        mCurrentNote = NoteOf(state);
    } else {
        mNoteMgr.reset();
        mCurrentNote.reset();
    }
}

void SVNavScriptNoteController::RefreshData()
{
    SVScript* script = ActiveScript();
    const ManagerPtr active = script ? script->GetScriptNoteMgr() : nullptr;
    if (!active)
        SetCurrentNote(nullptr, nullptr);
    if (!mNoteMgr || mNoteMgr != active)
        SetCurrentNote(nullptr, active);
    if (mNoteMgr) {
        if (!mCurrentNote)
            SetCurrentNote(mNoteMgr->GetFirstNoteInText(), mNoteMgr);
        TakeDialogNote();
    }
    // Without a note these defaults reach the controls: an empty name, the type "None", no colour
    // and a null body.
    std::string title;
    std::string type = kNoType;
    SVColor color = SVColor::NoColor();
    const SVGalleyText* body = nullptr;
    if (mCurrentNote) {
        title = mCurrentNote->GetName();
        body = mCurrentNote->GetBody();
        type = SVScriptNoteMgr::GetTypeNameOrDefault(mCurrentNote->GetType());
        color = mCurrentNote->GetColor();
    }
    const bool editable = mCurrentNote && CanEdit();
    EnableName(editable);
    EnableColor(editable);
    EnableBody(editable);
    EnableType(editable);
    // The type entries are refilled before SetType below, which selects one of them.
    ReloadTypes();
    SetName(title);
    SetColor(color);
    SetBody(body);
    SetType(type);
}

void SVNavScriptNoteController::RefreshBody()
{
    if (mCurrentNote)
        SetBody(mCurrentNote->GetBody());
}

// The dialog's note is taken first, so asking for the ID can change the shown note and save the
// edits of the one before.
int SVNavScriptNoteController::GetSelectedItemID(SVScriptPaneInterface*)
{
    TakeDialogNote();
    return mCurrentNote ? mCurrentNote->GetID() : -1;
}

// ---- saving ----

void SVNavScriptNoteController::SaveEverything()
{
    // exchange returns the earlier value, so a call made while a save is running leaves here. The
    // guard that clears the flag is created after this test; created before it, the refused inner
    // call would clear the flag of the outer save.
    if (mSaving.exchange(true))
        return;
    const SVScopeGuard done([this] { mSaving.store(false); });
    if (!ActiveScript() || !IsEditSaveEnabled())
        return;
    SaveName();
    SaveType();
    SaveColor();
    SaveBody();
}

void SVNavScriptNoteController::SavePending()
{
    if (mCurrentNote)
        SaveBody();
}

void SVNavScriptNoteController::SaveName()
{
    SVScript* script = ActiveScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!IsEditSaveEnabled() || !mCurrentNote || !text || !CanEdit())
        return;
    std::string title = GetName();
    mCurrentNote->SetTitle(*text, title, SVWriter::GetCurrentWriter());
}

void SVNavScriptNoteController::SaveType()
{
    SVScript* script = ActiveScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!IsEditSaveEnabled() || !mCurrentNote || !text || !mNoteMgr || !CanEdit())
        return;
    std::string type = GetType();
    // An unchanged type leaves before the notifications: with "None" on both sides, neither of
    // them is posted.
    if (type == SVScriptNoteMgr::GetTypeNameOrDefault(mCurrentNote->GetType()))
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(kEditSaveDisabled, script);
    // Edit saving comes back on also when the type change throws.
    const SVScopeGuard enable([&centre, script] { centre.PostNotification(kEditSaveEnabled, script); });
    // A copy of the pointer keeps the note alive, and the same one for SetType, even if
    // mCurrentNote changes while the type change runs.
    const NotePtr note = mCurrentNote;
    if (!mNoteMgr->ChangeNoteType(*note, type))
        SetType(SVScriptNoteMgr::GetTypeNameOrDefault(note->GetType()));
}

void SVNavScriptNoteController::SaveColor()
{
    SVScript* script = ActiveScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!IsEditSaveEnabled() || !mCurrentNote || !text || !CanEdit())
        return;
    const SVColor color = GetColor();
    if (!color.IsValid() || color == mCurrentNote->GetColor())
        return;
    mCurrentNote->SetColor(*text, SVWriter::GetCurrentWriter(), color);
}

void SVNavScriptNoteController::SaveBody()
{
    SVScript* script = ActiveScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    const ManagerPtr manager = script ? script->GetScriptNoteMgr() : nullptr;
    // The ID is looked up in the active script's manager, so the body of a note that this manager
    // does not know is not written.
    if (!mCurrentNote || !text || !manager || !manager->GetScriptNote(mCurrentNote->GetID()) || !CanEdit())
        return;
    const std::shared_ptr<SVGalleyText> edited = GetBody();
    if (!edited || !mCurrentNote->GetBody())
        return;
    SVAttributedString shown;
    SVAttributedString stored;
    edited->GetAttributedText(shown);
    mCurrentNote->GetBody()->GetAttributedText(stored);
    if (!(shown == stored))
        mCurrentNote->SetBody(*text, *edited, SVWriter::GetCurrentWriter());
}

// ---- colour ----

void SVNavScriptNoteController::SetColor(const SVColor& color)
{
    const int index = SVColorMenuMgr::FindPaletteIndex(color);
    // With a palette of 10 entries, indexes 0 to 9 are palette colours and 10 is the custom entry.
    // A colour that is not found selects 10, and GetColor then returns it from mCustomColor.
    SetColorIndex(index < 0 ? SVColorMenuMgr::GetPaletteCount() : index);
    mCustomColor = color;
}

SVColor SVNavScriptNoteController::GetColor() const
{
    const int index = GetColorIndex();
    return index == SVColorMenuMgr::GetPaletteCount() ? mCustomColor : SVColorMenuMgr::GetPaletteColor(index);
}

// ---- insert and delete ----

void SVNavScriptNoteController::InsertNote(bool inScript)
{
    SVScriptPaneInterface* pane = ActiveScriptPane();
    auto* script = pane ? dynamic_cast<SVScript*>(pane->GetScript()) : nullptr;
    if (!script || !CanEdit())
        return;
    // The note shown so far keeps its pending edits.
    SaveEverything();
    const SVScriptPaneInterface::NoteState state = pane->GetNoteState();
    const ManagerPtr manager = ManagerOf(state) ? ManagerOf(state) : script->GetScriptNoteMgr();
    if (!manager)
        return;
    if (const NotePtr shown = NoteOf(state)) {
        // The message lives on the stack and the notification is given its address, so it has to
        // be handled before this block ends.
        const SVSelectScriptNoteMessage select(shown->GetID());
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&select, nullptr));
    }
    // The manager records the insertion as one step of its own, with the note and its anchor.
    const int id = manager->InsertScriptNote(inScript, -1);
    // An ID of -1, or one the manager cannot find, ends the insertion here: no modification is
    // announced and no new note becomes current.
    const NotePtr inserted = id == -1 ? nullptr : manager->GetScriptNote(id);
    if (!inserted)
        return;
    SVNotificationCenter::GetInstance().PostNotification(kDocModified, script->GetText());
    if (SVDisplayMgr* display = SVDisplayMgr::GetInstance().get())
        display->SyncSelection();
    // The pane and the script pane show the new note.
    mNoteMgr = manager;
    mCurrentNote = inserted;
    pane->SetNoteState(StateOf(inserted, manager));
}

void SVNavScriptNoteController::DeleteNote(int /*flag*/)
{
    SVScriptPaneInterface* pane = ActiveScriptPane();
    if (!pane || !pane->GetScript() || !mCurrentNote || !mNoteMgr || !CanEdit())
        return;
    // The note on screen is the one that goes.
    const NotePtr note = mCurrentNote;
    const ManagerPtr manager = mNoteMgr;
    // Cleared before the deletion: with mCurrentNote still set, a save during the deletion would
    // write to the note being removed, and RefreshData below would load it again instead of
    // choosing the first note in the text.
    mCurrentNote.reset();
    pane->SetNoteState(StateOf(nullptr, manager));
    manager->DeleteScriptNote(note->GetID());
    if (SVDisplayMgr* display = SVDisplayMgr::GetInstance().get())
        display->SyncSelection();
    RefreshData();
}

void SVNavScriptNoteController::DeleteSelection(int /*flag*/)
{
    if (!mNoteMgr || !mCurrentNote || !CanEdit())
        return;
    const NotePtr note = mCurrentNote;
    mCurrentNote.reset();
    if (SVScriptPaneInterface* pane = ActiveScriptPane(); pane && pane->GetScript())
        pane->SetNoteState(StateOf(nullptr, mNoteMgr));
    mNoteMgr->DeleteScriptNote(note->GetID());
}

void SVNavScriptNoteController::UpdateButtons()
{
    bool insertEnabled = false;
    bool deleteEnabled = false;
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    SVDisplayPane* active = display ? display->GetActivePane() : nullptr;
    SVScriptPaneInterface* pane = dynamic_cast<SVScriptPaneInterface*>(active);
    // pane and active are the same object seen through two types, so active is not null here.
    // Without such a pane both buttons are turned off.
    if (pane && pane->GetScript()) {
        const bool editable = CanEdit();
        deleteEnabled = editable && mCurrentNote != nullptr;
        // Insertion also depends on the pane kind: a kind value of 2 allows it, 3 does not.
        insertEnabled = editable && static_cast<int>(active->GetPaneKind()) < 3;
    }
    EnableInsert(insertEnabled);
    EnableDelete(deleteEnabled);
}

// ---- messages ----

void SVNavScriptNoteController::StartObserving()
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    auto* observer = static_cast<SVNavBottomPaneObserver*>(this);
    for (const char* name : {kSelectScriptNote, kNavigateScriptNote, kNavigateScriptNoteNoScroll, kSceneDoubleClick,
                             SVColorMessage::kName, kDidShowScriptNoteDialog})
        centre.AddObserver(observer, name);
}

void SVNavScriptNoteController::StopObserving()
{
    SVNotificationCenter::GetInstance().RemoveObserver(static_cast<SVNavBottomPaneObserver*>(this), std::string());
}

// Once a navigator window exists, the controls are reloaded in either case, but noteID is taken up
// only while the notes tab is open.
void SVNavScriptNoteController::SelectNote(int noteID)
{
    auto* window = dynamic_cast<SVNavigatorWindow*>(SVNavigatorPalette::GetExisting());
    if (!window || !window->HasNavigator())
        return;
    if (window->GetOpenTab() == kScriptNotesTab) {
        if (noteID == -1) {
            // The manager is kept, so RefreshData below finds a manager without a current note and
            // starts again from the first note in the text.
            SetCurrentNote(nullptr, mNoteMgr);
        } else {
            SVScript* script = ActiveScript();
            if (const ManagerPtr manager = script ? script->GetScriptNoteMgr() : nullptr)
                SetCurrentNote(manager->GetScriptNote(noteID), manager);
        }
    }
    RefreshData();
}

void SVNavScriptNoteController::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    const SVMessage* message = notification.GetMessage();
    if (name == kSelectScriptNote || name == kDidShowScriptNoteDialog) {
        int id = -1;
        if (const auto* select = dynamic_cast<const SVSelectScriptNoteMessage*>(message))
            id = select->GetNoteID();
        else if (const auto* shown = dynamic_cast<const SVDidShowScriptNoteDialogMessage*>(message))
            id = shown->GetNoteID();
        else
            return;
        SelectNote(id);
        SVScriptPaneInterface* pane = ActiveScriptPane();
        if (auto* script = pane ? dynamic_cast<SVScript*>(pane->GetScript()) : nullptr)
            SVNotificationCenter::GetInstance().PostNotification(kGeneralRefreshNavigator, script);
    } else if (name == kNavigateScriptNote) {
        TakeDialogNote();
        if (const auto* navigate = dynamic_cast<const SVNavigateScriptNoteMessage*>(message))
            NavigateToNote(navigate->GetNoteID(), true);
    } else if (name == kNavigateScriptNoteNoScroll) {
        if (const auto* navigate = dynamic_cast<const SVNavigateScriptNoteNoScrollMessage*>(message))
            NavigateToNote(navigate->GetNoteID(), false);
    } else if (name == SVColorMessage::kName) {
        // Only the colour picked for this pane.
        if (const SVColor* color = SVColorMessage::TakeFor(notification, *this)) {
            // SaveColor reads the colour back through GetColor, so the control has to be set
            // first.
            SetColor(*color);
            SaveColor();
        }
    } else if (name == kSceneDoubleClick) {
        SVNavBottomPaneObserver::Notify(notification);
    }
}

// An ID unknown to the active script's manager moves nothing. The front text display is preferred,
// and the script text display stands in when there is none.
void SVNavScriptNoteController::NavigateToNote(int noteID, bool scroll)
{
    SVScript* script = ActiveScript();
    const ManagerPtr manager = script ? script->GetScriptNoteMgr() : nullptr;
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    if (!manager || !manager->GetScriptNote(noteID) || !display)
        return;
    SVTextDisplay* text = display->GetFrontTextDisplay();
    if (!text)
        text = display->GetScriptTextDisplay();
    if (const std::unique_ptr<SVPaneNavigator> navigator = SVPaneNavigator::Create(text))
        navigator->NavigateToScriptNote(noteID, scroll);
}
