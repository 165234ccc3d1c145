#pragma once

#include <memory>

class SVCommandUIObject;
class SVTextInterface;
class SVUndoMgr;

// The Undo and Redo commands of an editing context: validates their menu and toolbar items and
// runs them on the context's undo manager.
class SVUndoCmdHandler {
public:
    static constexpr int kUndoCommandID = 11;
    static constexpr int kRedoCommandID = 28;

    SVUndoCmdHandler() = default;
    SVUndoCmdHandler(const SVUndoCmdHandler&) = default;
    SVUndoCmdHandler& operator=(const SVUndoCmdHandler&) = default;
    virtual ~SVUndoCmdHandler();

    // The text being edited, or null; its read-only flag disables both commands.
    virtual SVTextInterface* GetTextInterface() = 0;
    virtual std::shared_ptr<SVTextInterface> GetSharedTextInterface() = 0;
    // The manager the commands run on, or null.
    virtual SVUndoMgr* GetUndoMgr() = 0;

    // Validates the Undo and Redo commands and answers true; false for any other command.
    bool UpdateCommandUI(SVCommandUIObject& uiObject);
    // Enables the item when the handler is enabled, there is a manager with a step to undo
    // (redo) and the text, if any, is not read-only. Unless the application keeps its own
    // titles, the item is titled after the step, or with the plain "Can't Undo" ("Can't Redo")
    // text when it is disabled.
    void UpdateUndoCommand(SVCommandUIObject& uiObject);
    void UpdateRedoCommand(SVCommandUIObject& uiObject);

    void DoUndo();
    void DoRedo();

    void Enable() { mEnabled = true; }
    void Disable() { mEnabled = false; }
    bool IsEnabled() const { return mEnabled; }

private:
    void Update(SVCommandUIObject& uiObject, bool undo);

    bool mEnabled = true;
};
