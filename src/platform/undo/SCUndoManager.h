#pragma once

#include <QPointer>
#include <QUndoStack>

#include <string>

class QAction;
class QMenu;
class SVUndoMgr;

// One Edit menu for two histories: the platform's own undo stack (steps that Qt-side code
// registers, a QUndoStack) and the core's undo manager of the document or dialog. The platform's
// steps come first: while it has a step to undo, Undo undoes that one and the menu names it; the
// core's steps are reached only when the platform has none left. Redo likewise. The core's undo
// manager is not owned and must outlive the bridge. Main thread only.
class SCUndoManager {
public:
    explicit SCUndoManager(SVUndoMgr* core);
    ~SCUndoManager();
    SCUndoManager(const SCUndoManager&) = delete;
    SCUndoManager& operator=(const SCUndoManager&) = delete;

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    // The platform's title of its step; else the core's title (its Undo word, a blank and the
    // step's name); with nothing to undo, entry 13 of the "Core" strings.
    std::string UndoMenuItemTitle() const;
    // The same with the Redo word and entry 14.
    std::string RedoMenuItemTitle() const;

    // The platform's own undo stack.
    QUndoStack& GetStack() { return mStack; }
    SVUndoMgr* GetCoreUndoMgr() const { return mCore; }

    // The Undo and Redo actions of an Edit menu, owned by the parent (they do nothing once the
    // bridge is gone): they undo and redo here and take their titles and enabled states from here
    // whenever UpdateActions runs, the platform stack changes, or the menu they are added to
    // (AddActionsTo) is about to show.
    QAction* MakeUndoAction(QObject* parent);
    QAction* MakeRedoAction(QObject* parent);
    // Adds both actions to the menu (making them when needed) and refreshes them when it shows.
    void AddActionsTo(QMenu& menu);
    void UpdateActions();

private:
    std::string Title(bool undo) const;
    QAction* MakeAction(QPointer<QAction>& action, QObject* parent, bool undo);

    QUndoStack mStack;
    SVUndoMgr* mCore;
    QPointer<QAction> mUndoAction;
    QPointer<QAction> mRedoAction;
};
