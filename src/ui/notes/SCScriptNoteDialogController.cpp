/*
 * Passes the calls for a script note's dialog on to the view controller that does the showing.
 * That object exists only after Init; until then actions leave the display alone and queries give
 * false, an empty name or -1.
 */
#include "ui/notes/SCScriptNoteDialogController.h"

#include "ui/notes/SCScriptNoteDialogViewController.h"

#include <utility>

SCScriptNoteDialogController::SCScriptNoteDialogController(SCScriptNoteBodyDecorator bodyDecorator)
    : mBodyDecorator(std::move(bodyDecorator))
{
}

SCScriptNoteDialogController::~SCScriptNoteDialogController()
{
    // A dialog let go without Close still has to end its observing; after a Close this is a second
    // call, which StopObserving has to bear.
    StopObserving();
}

void SCScriptNoteDialogController::Init(const NotePtr& note, const NoteMgrPtr& noteMgr, SVScriptNoteDialogsMgr* dialogsMgr)
{
    // The base takes the note and managers before the view controller is made from this object.
    // shared_from_this needs a shared_ptr that already owns the controller, so this step cannot
    // move into the constructor.
    SVScriptNoteDialogController::Init(note, noteMgr, dialogsMgr);
    mViewController = std::make_unique<SCScriptNoteDialogViewController>(shared_from_this());
}

void SCScriptNoteDialogController::ShowPopover(bool animate, bool isNew, bool isEditable)
{
    if (mViewController)
        mViewController->ShowAsPopover(animate, isNew, isEditable);
}

bool SCScriptNoteDialogController::IsShowing() const
{
    return mViewController && mViewController->IsShowingPopover();
}

void SCScriptNoteDialogController::UpdatePosition()
{
    if (mViewController)
        mViewController->UpdatePopoverPosition();
}

void SCScriptNoteDialogController::EnableControls()
{
    if (mViewController)
        mViewController->EnableControls(true);
}

void SCScriptNoteDialogController::Close(bool noteExists, bool animate)
{
    (void)animate; // the popup goes at once
    // The dialogs manager may let go of this dialog while it closes.
    const std::shared_ptr<SCScriptNoteDialogController> self = shared_from_this();
    // Observing ends first, so that notices sent while the popover closes do not come back to a
    // dialog that is going away.
    StopObserving();
    if (mViewController)
        mViewController->ClosePopover(noteExists);
}

void SCScriptNoteDialogController::Refresh()
{
    if (mViewController)
        mViewController->RefreshDialog();
}

void SCScriptNoteDialogController::RefreshType()
{
    if (mViewController)
        mViewController->RefreshType();
}

void SCScriptNoteDialogController::FocusEditor(bool body)
{
    // The view controller takes a number for the editor: 1 for the body, 0 otherwise.
    if (mViewController)
        mViewController->SetEditorToFirstResponder(body ? 1 : 0);
}

void SCScriptNoteDialogController::SelectTypeName(const std::string& name)
{
    if (mViewController)
        mViewController->SelectTypeName(name);
}

std::string SCScriptNoteDialogController::GetSelectedTypeName() const
{
    return mViewController ? mViewController->GetSelectedTypeName() : std::string();
}

void SCScriptNoteDialogController::SelectColorIndex(std::int32_t index)
{
    if (mViewController)
        mViewController->SelectColorIndex(index);
}

std::int32_t SCScriptNoteDialogController::GetSelectedColorIndex() const
{
    return mViewController ? mViewController->GetSelectedColorIndex() : -1;
}
