/*
 * Decides, for Undo and Redo, between the focused text field and the responders after the window,
 * and carries out the window's own minimize, zoom, frame, toolbar and closing work. Answering for
 * an action, validating its item and running it each look the field up afresh through
 * FocusedFieldThatCan, so a change of focus or undo history between them changes the outcome. When
 * the lookup finds nothing, validation and running both turn to NextResponderFor.
 */
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include "core/services/commands/SVCommand.h"
#include "platform/commands/SCCommandValidation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

namespace {

// Whether an editable text field has a step to undo (or redo).
template <class TextField>
bool TextFieldCan(const TextField& field, bool redo) {
    // A template, because QTextEdit and QPlainTextEdit share no base class with document() and
    // isReadOnly(). The undo history belongs to the QTextDocument, so it is asked there.
    const QTextDocument* document = field.document();
    return !field.isReadOnly() && (redo ? document->isRedoAvailable() : document->isUndoAvailable());
}

template <class Field>
void RunOnField(Field& field, bool redo) {
    if (redo)
        field.redo();
    else
        field.undo();
}

} // namespace

SCScrivoraDocumentWindow::SCScrivoraDocumentWindow(QWidget* parent) : QMainWindow(parent) {
    AddAction(kUndoAction, [this](SVCommandUIObject& sender) { return RunUndoRedo(false, sender); });
    AddAction(kRedoAction, [this](SVCommandUIObject& sender) { return RunUndoRedo(true, sender); });
    AddAction("minimizeWindow", [this](SVCommandUIObject&) {
        // Adding the flag keeps the others, so a maximized window is still maximized when it comes
        // back.
        setWindowState(windowState() | Qt::WindowMinimized);
        return true;
    });
    AddAction("zoomWindow", [this](SVCommandUIObject&) {
        // Minimized is cleared before Maximized is flipped: a minimized window becomes maximized,
        // and one that is both minimized and maximized comes back at its normal size.
        setWindowState((windowState() & ~Qt::WindowMinimized) ^ Qt::WindowMaximized);
        return true;
    });
}

SCScrivoraDocumentWindow::~SCScrivoraDocumentWindow() = default;

void SCScrivoraDocumentWindow::SetFrame(const QRect& frame) {
    if (AcceptsFrameChanges())
        setGeometry(frame);
}

void SCScrivoraDocumentWindow::SetFrameOrigin(const QPoint& bottomLeft) {
    QRect frame = geometry();
    // Moves without resizing. QRect's bottom is top + height - 1, so a frame 100 high moved to a
    // bottom of 299 has its top at 200.
    frame.moveBottomLeft(bottomLeft);
    setGeometry(frame);
}

void SCScrivoraDocumentWindow::SetFrameTopLeftPoint(const QPoint& topLeft) {
    QRect frame = geometry();
    frame.moveTopLeft(topLeft);
    setGeometry(frame);
}

void SCScrivoraDocumentWindow::ToggleToolbarShown() {
    const QList<QToolBar*> toolbars = findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!toolbars.isEmpty()) {
        // isHidden() reads the toolbar's own state, so the toggle also works while the window
        // itself is not on screen. All toolbars follow the first, which brings mixed ones into
        // step.
        const bool show = toolbars.front()->isHidden();
        for (QToolBar* toolbar : toolbars)
            toolbar->setVisible(show);
    }
    update();
}

void SCScrivoraDocumentWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Read after the base handler has run; an ignored close leaves the flag off.
    if (event->isAccepted())
        mClosing = true;
}

QWidget* SCScrivoraDocumentWindow::FocusedFieldThatCan(bool redo) const {
    QWidget* focus = QApplication::focusWidget();
    // The focus widget is the application's, so it may sit in another window, whose field must not
    // be touched from here.
    if (!focus || focus->window() != this)
        return nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return !line->isReadOnly() && (redo ? line->isRedoAvailable() : line->isUndoAvailable()) ? line : nullptr;
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return TextFieldCan(*text, redo) ? text : nullptr;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return TextFieldCan(*plain, redo) ? plain : nullptr;
    return nullptr;
}

SCResponder* SCScrivoraDocumentWindow::NextResponderFor(const char* action) const {
    int steps = 0;
    // Starts after this window, so the search cannot come back to its own handler at once. At most
    // 64 responders are asked, which ends the walk even if the chain loops.
    for (SCResponder* next = GetNextResponder(); next && steps < 64; next = next->GetNextResponder(), ++steps)
        if (next->RespondsToAction(action))
            return next;
    return nullptr;
}

bool SCScrivoraDocumentWindow::RespondsToAction(std::string_view action) const {
    // Decided without the base class, so that the handlers registered in the constructor do not by
    // themselves make the window claim Undo and Redo when no field can run them.
    if (action == kUndoAction || action == kRedoAction)
        return FocusedFieldThatCan(action == kRedoAction) != nullptr;
    return SCResponder::RespondsToAction(action);
}

void SCScrivoraDocumentWindow::UpdateCommand(SVCommandUIObject& item) {
    const int id = item.GetCommandID();
    if (id == kMinimizeCommand || id == kZoomCommand) {
        item.SetEnabled(isVisible() && !isFullScreen());
        return;
    }
    if (id != kUndoCommand && id != kRedoCommand)
        return;
    const bool redo = id == kRedoCommand;
    if (FocusedFieldThatCan(redo)) {
        item.SetEnabled(true);
        item.SetTitle(redo ? kRedoTitle : kUndoTitle);
        return;
    }
    SCResponder* next = NextResponderFor(redo ? kRedoAction : kUndoAction);
    // Without a responder the item is disabled and keeps its title.
    item.SetEnabled(next && sv::platform::ValidateUserInterfaceItem(item, *next));
}

bool SCScrivoraDocumentWindow::RunUndoRedo(bool redo, SVCommandUIObject& sender) {
    if (QWidget* field = FocusedFieldThatCan(redo)) {
        // QWidget has no undo() or redo(), so the field's type has to be found again before the
        // call.
        if (auto* line = qobject_cast<QLineEdit*>(field))
            RunOnField(*line, redo);
        else if (auto* text = qobject_cast<QTextEdit*>(field))
            RunOnField(*text, redo);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
            RunOnField(*plain, redo);
        return true;
    }
    SCResponder* next = NextResponderFor(redo ? kRedoAction : kUndoAction);
    return next && next->PerformAction(redo ? kRedoAction : kUndoAction, sender);
}
