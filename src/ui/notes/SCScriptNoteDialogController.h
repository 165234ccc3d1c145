#pragma once

#include "model/notes/dialogs/SVScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogFactory.h"

#include <cstdint>
#include <memory>
#include <string>

class SCScriptNoteDialogViewController;

// The desktop side of a note's dialog: each platform operation drives its popover (the view
// controller, made by Init and owned here). Close is synchronous: the popover has saved the
// edits, told the dialogs manager and gone before it returns. Made by the note dialog factory
// (always held by a shared pointer). Main thread only.
class SCScriptNoteDialogController : public SVScriptNoteDialogController,
                                     public std::enable_shared_from_this<SCScriptNoteDialogController> {
public:
    // The decorator (may be empty) decorates the popover's body editor.
    explicit SCScriptNoteDialogController(SCScriptNoteBodyDecorator bodyDecorator = {});
    // Stops observing and takes the popover down without saving (the dialogs manager let go of
    // a dialog it had closed, or the script is going).
    ~SCScriptNoteDialogController() override;

    void Init(const NotePtr& note, const NoteMgrPtr& noteMgr, SVScriptNoteDialogsMgr* dialogsMgr) override;
    void ShowPopover(bool animate, bool isNew, bool isEditable) override;
    bool IsShowing() const override;
    void UpdatePosition() override;
    void EnableControls() override;
    void Close(bool noteExists, bool animate) override;
    void Refresh() override;
    void RefreshType() override;
    void FocusEditor(bool body) override;
    void SelectTypeName(const std::string& name) override;
    std::string GetSelectedTypeName() const override;
    void SelectColorIndex(std::int32_t index) override;
    std::int32_t GetSelectedColorIndex() const override;

    // Null until Init.
    SCScriptNoteDialogViewController* GetViewController() const { return mViewController.get(); }
    const SCScriptNoteBodyDecorator& GetBodyDecorator() const { return mBodyDecorator; }

private:
    SCScriptNoteBodyDecorator mBodyDecorator;
    std::unique_ptr<SCScriptNoteDialogViewController> mViewController;
};
