#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"

#include <QMainWindow>
#include <QString>

class QCloseEvent;
class QPoint;
class QRect;

// The Qt window of every document (script, rich text). It keeps a closing flag that the program
// reads before it touches a window that is going away: off when made, on once a close of the
// window was accepted, and never off again.
//
// It answers Undo and Redo ("undo", "redo") for a line or text field that has the focus in it:
// with the field's own undo or redo available the window takes the action, the item is enabled
// and titled "Undo" or "Redo", and it runs on the field. Otherwise the window does not take the
// action, so that the responders after it (its controller, its document, the application)
// validate and run the item; asked directly, it hands the item to the first of its next
// responders that takes the action.
//
// Frames set through SetFrame, SetFrameOrigin and SetFrameTopLeftPoint are the window's geometry
// (without the window manager's decorations) in Qt's co-ordinates; the window manager moves
// windows as it likes, so only these calls are the program's own moves.
//
// Window > Minimize ("minimizeWindow") minimizes it; Window > Zoom ("zoomWindow") maximizes it,
// or gives a maximized window its size back; both are enabled while the window is shown.
// Main thread only.
class SCScrivoraDocumentWindow : public QMainWindow, public SCResponder, public SCCommandValidator {
    Q_OBJECT
public:
    static constexpr int kUndoCommand = 11;
    static constexpr int kRedoCommand = 28;
    static constexpr char kUndoAction[] = "undo";
    static constexpr char kRedoAction[] = "redo";
    static constexpr char kUndoTitle[] = "Undo";
    static constexpr char kRedoTitle[] = "Redo";
    static constexpr int kMinimizeCommand = 90110;
    static constexpr int kZoomCommand = 90111;

    explicit SCScrivoraDocumentWindow(QWidget* parent = nullptr);
    ~SCScrivoraDocumentWindow() override;

    bool IsClosing() const { return mClosing; }

    // Moves and resizes the window.
    virtual void SetFrame(const QRect& frame);
    // Moves the window's bottom-left corner to the point.
    virtual void SetFrameOrigin(const QPoint& bottomLeft);
    // Moves the window's top-left corner to the point.
    virtual void SetFrameTopLeftPoint(const QPoint& topLeft);
    // Whether SetFrame changes the frame now; always here.
    virtual bool AcceptsFrameChanges() const { return true; }

    // Shows the toolbars when the first is hidden, else hides them, and redraws the window.
    virtual void ToggleToolbarShown();

    bool RespondsToAction(std::string_view action) const override;
    // Validates Undo and Redo as above, and Minimize and Zoom; other items are left as they are.
    void UpdateCommand(SVCommandUIObject& item) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The focused field of this window with its undo (or redo) available; null when none.
    QWidget* FocusedFieldThatCan(bool redo) const;
    // The first responder after this one that runs the action; null when none does.
    SCResponder* NextResponderFor(const char* action) const;
    bool RunUndoRedo(bool redo, SVCommandUIObject& sender);

    bool mClosing = false;
};
