#pragma once

#include <QDialog>

#include <initializer_list>

class SCNSTextView;
class SCNSWindowNoContextMenuDelegate;

// The base of the program's dialogs, built in code. ShowWindow shows the window, makes it the
// active window when it is not, and then calls WindowDidBecomeKey, so that a dialog refreshes
// even when it was active already; WindowDidBecomeKey also runs whenever the window becomes the
// active window, WindowWillClose when it is closed. Its no-context-menu delegate gives every
// text field of the dialog the field editor's manners (no context menu, editing notifications).
class SCWindowController : public QDialog {
public:
    explicit SCWindowController(QWidget* parent = nullptr);

    // The field editor, as the no-context-menu delegate answers it.
    SCNSTextView* WindowWillReturnFieldEditor(QObject* object);

    void ShowWindow();
    // Runs the dialog modally (through the modal presenter), then makes the window that was
    // active before active again, with its former focus widget; true when the dialog ended with
    // code 1.
    bool RunModalKeepingFocus();

protected:
    // Lays the dialog out: the rows from top to bottom, then a row with the leading widget (when
    // there is one) on the left and the buttons on the right.
    void LayOut(std::initializer_list<QWidget*> rows, std::initializer_list<QWidget*> buttons,
                QWidget* leading = nullptr);

    // For subclasses; the base does nothing.
    virtual void WindowDidBecomeKey() {}
    virtual void WindowWillClose() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SCNSWindowNoContextMenuDelegate* mNoContextMenuDelegate;
};
