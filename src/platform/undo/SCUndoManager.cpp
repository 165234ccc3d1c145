/*
 * Joins a QUndoStack and the core's undo manager behind one pair of menu actions. Undo, Redo and
 * the titles each ask the stack first and fall back to the core, so a title names the step that
 * the action would take. UpdateActions copies titles and enabled states into the actions; it runs
 * on stack changes, after each undo or redo, and when a menu filled by AddActionsTo opens.
 */
#include "platform/undo/SCUndoManager.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// "Core" strings: the titles with nothing to undo or redo, and the words before a step's name.
constexpr int kCantUndoTitle = 13;
constexpr int kCantRedoTitle = 14;
constexpr int kUndoWord = 15;
constexpr int kRedoWord = 16;

// The platform step's title: the word, a blank and the step's text when it has one.
std::string PlatformTitle(int word, const QString& text) {
    std::string title = sv::GetString(sv::strings::kCore[word]);
    if (!text.isEmpty())
        title += ' ' + text.toStdString();
    return title;
}

} // namespace

SCUndoManager::SCUndoManager(SVUndoMgr* core) : mCore(core) {
    QObject::connect(&mStack, &QUndoStack::indexChanged, &mStack, [this] { UpdateActions(); });
}

// The stack empties itself as it goes, which must not reach the bridge's other members.
SCUndoManager::~SCUndoManager() { QObject::disconnect(&mStack, nullptr, nullptr, nullptr); }

bool SCUndoManager::CanUndo() const { return mStack.canUndo() || (mCore && mCore->CanUndo()); }

bool SCUndoManager::CanRedo() const { return mStack.canRedo() || (mCore && mCore->CanRedo()); }

void SCUndoManager::Undo() {
    // With two steps on the stack and three in the core, the first two calls undo the stack's
    // steps and the third reaches the core, whatever order the steps were made in.
    if (mStack.canUndo())
        mStack.undo();
    else if (mCore)
        mCore->Undo();
    // Needed for the core's steps, which do not move the stack's index and so do not set off the
    // indexChanged connection.
    UpdateActions();
}

void SCUndoManager::Redo() {
    if (mStack.canRedo())
        mStack.redo();
    else if (mCore)
        mCore->Redo();
    UpdateActions();
}

std::string SCUndoManager::UndoMenuItemTitle() const { return Title(true); }

std::string SCUndoManager::RedoMenuItemTitle() const { return Title(false); }

std::string SCUndoManager::Title(bool undo) const {
    if (undo ? mStack.canUndo() : mStack.canRedo())
        return PlatformTitle(undo ? kUndoWord : kRedoWord, undo ? mStack.undoText() : mStack.redoText());
    // The stack has no step at this point, so a true answer can only come from the core, which
    // also means that mCore is not null.
    if (undo ? CanUndo() : CanRedo())
        return undo ? mCore->GetUndoTitle() : mCore->GetRedoTitle();
    return sv::GetString(sv::strings::kCore[undo ? kCantUndoTitle : kCantRedoTitle]);
}

QAction* SCUndoManager::MakeUndoAction(QObject* parent) { return MakeAction(mUndoAction, parent, true); }

QAction* SCUndoManager::MakeRedoAction(QObject* parent) { return MakeAction(mRedoAction, parent, false); }

QAction* SCUndoManager::MakeAction(QPointer<QAction>& action, QObject* parent, bool undo) {
    // The QPointer turns null when the parent deletes the action, and the next call then makes a
    // new one. While the action lives it is returned as it is, and the parent passed in is not
    // used.
    if (!action) {
        action = new QAction(parent);
        action->setShortcut(undo ? QKeySequence::Undo : QKeySequence::Redo);
        // With mStack as the context object the connection ends with the bridge, so an action that
        // outlives it no longer calls through this.
        QObject::connect(action, &QAction::triggered, &mStack, [this, undo] { undo ? Undo() : Redo(); });
    }
    UpdateActions();
    return action;
}

void SCUndoManager::AddActionsTo(QMenu& menu) {
    menu.addAction(MakeUndoAction(&menu));
    menu.addAction(MakeRedoAction(&menu));
    // Steps recorded in the core send no signal to this class, so titles are read afresh just
    // before the menu is seen.
    QObject::connect(&menu, &QMenu::aboutToShow, &mStack, [this] { UpdateActions(); });
}

void SCUndoManager::UpdateActions() {
    if (mUndoAction) {
        mUndoAction->setText(QString::fromStdString(UndoMenuItemTitle()));
        mUndoAction->setEnabled(CanUndo());
    }
    if (mRedoAction) {
        mRedoAction->setText(QString::fromStdString(RedoMenuItemTitle()));
        mRedoAction->setEnabled(CanRedo());
    }
}
