/*
 * Decides whether the Undo and Redo items are enabled and how they are titled, and forwards both
 * commands to the undo manager that the subclass supplies. Both items go through one routine, in
 * which a flag picks the undo or the redo side of the manager. The manager and the text are
 * fetched anew on each call, so neither is cached between validations.
 */
#include "core/services/undo/SVUndoCmdHandler.h"

#include "core/resources/SVStringResourceMgr.h"
#include "core/services/app/SVApp.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/strings/SVStringID.h"
#include "core/text/interface/SVTextInterface.h"

namespace {

// "Core" strings: the titles of the commands when there is nothing to undo or redo.
constexpr int kCantUndoTitle = 13;
constexpr int kCantRedoTitle = 14;

// Answers false while there is no application object, so the item titles are then set here.
bool AppKeepsUndoTitles() {
    const SVApp* app = SVApp::GetInstance();
    return app && app->KeepsUndoTitles();
}

} // namespace

SVUndoCmdHandler::~SVUndoCmdHandler() = default;

bool SVUndoCmdHandler::UpdateCommandUI(SVCommandUIObject& uiObject) {
    switch (uiObject.GetCommandID()) {
    case kUndoCommandID:
        UpdateUndoCommand(uiObject);
        return true;
    case kRedoCommandID:
        UpdateRedoCommand(uiObject);
        return true;
    default:
        return false;
    }
}

void SVUndoCmdHandler::UpdateUndoCommand(SVCommandUIObject& uiObject) { Update(uiObject, true); }

void SVUndoCmdHandler::UpdateRedoCommand(SVCommandUIObject& uiObject) { Update(uiObject, false); }

// Redo changes the text as much as Undo does, so a read-only text disables both.
void SVUndoCmdHandler::Update(SVCommandUIObject& uiObject, bool undo) {
    // A disabled handler is treated like one without a manager: neither the manager nor the text
    // is asked for, and the item ends up disabled.
    SVUndoMgr* manager = mEnabled ? GetUndoMgr() : nullptr;
    const SVTextInterface* text = manager ? GetTextInterface() : nullptr;
    const bool keepTitles = AppKeepsUndoTitles();
    if (manager && !(text && text->IsReadOnly()) && (undo ? manager->CanUndo() : manager->CanRedo())) {
        uiObject.SetEnabled(true);
        if (!keepTitles)
            uiObject.SetTitle(undo ? manager->GetUndoTitle() : manager->GetRedoTitle());
        return;
    }
    if (!keepTitles)
        uiObject.SetTitle(sv::GetString(sv::strings::kCore[undo ? kCantUndoTitle : kCantRedoTitle]));
    uiObject.SetEnabled(false);
}

void SVUndoCmdHandler::DoUndo() {
    if (SVUndoMgr* manager = GetUndoMgr())
        manager->Undo();
}

void SVUndoCmdHandler::DoRedo() {
    if (SVUndoMgr* manager = GetUndoMgr())
        manager->Redo();
}
