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
    if (mStack.canUndo())
        mStack.undo();
    else if (mCore)
        mCore->Undo();
    UpdateActions();
}

void SCUndoManager::Redo() {
    if (mStack.canRedo())
        mStack.redo();
    else if (mCore)
        mCore->Redo();
    UpdateActions();
}

std::string SCUndoManager::UndoMenuItemTitle() const {
    if (mStack.canUndo())
        return PlatformTitle(kUndoWord, mStack.undoText());
    if (CanUndo())
        return mCore->GetUndoTitle();
    return sv::GetString(sv::strings::kCore[kCantUndoTitle]);
}

std::string SCUndoManager::RedoMenuItemTitle() const {
    if (mStack.canRedo())
        return PlatformTitle(kRedoWord, mStack.redoText());
    if (CanRedo())
        return mCore->GetRedoTitle();
    return sv::GetString(sv::strings::kCore[kCantRedoTitle]);
}

QAction* SCUndoManager::MakeUndoAction(QObject* parent) {
    if (!mUndoAction) {
        mUndoAction = new QAction(parent);
        mUndoAction->setShortcut(QKeySequence::Undo);
        QObject::connect(mUndoAction, &QAction::triggered, &mStack, [this] { Undo(); });
    }
    UpdateActions();
    return mUndoAction;
}

QAction* SCUndoManager::MakeRedoAction(QObject* parent) {
    if (!mRedoAction) {
        mRedoAction = new QAction(parent);
        mRedoAction->setShortcut(QKeySequence::Redo);
        QObject::connect(mRedoAction, &QAction::triggered, &mStack, [this] { Redo(); });
    }
    UpdateActions();
    return mRedoAction;
}

void SCUndoManager::AddActionsTo(QMenu& menu) {
    menu.addAction(MakeUndoAction(&menu));
    menu.addAction(MakeRedoAction(&menu));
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
