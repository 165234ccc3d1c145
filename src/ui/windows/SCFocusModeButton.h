#pragma once

#include <QPointer>
#include <QToolButton>

class QAction;

// The focus-mode button of a document window's status bar. It stands for the shared Focus Mode
// action (90007, the one every menu bar shows): enabled exactly when that action is, checked
// while focus mode is on, and a click runs the action as its menu item would. Without an action
// it stays disabled.
class SCFocusModeButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kFocusModeCommand = 90007;

    explicit SCFocusModeButton(QWidget* parent = nullptr);

    // The shared action (not owned; null for none).
    void SetFocusModeAction(QAction* action);
    QAction* GetFocusModeAction() const { return mAction.data(); }

    // Checked when the flag is set; enabled exactly when the action is.
    void Update(bool on);

private:
    void RunAction();

    QPointer<QAction> mAction;
};
