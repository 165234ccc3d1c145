/*
 * Mirrors a shared action on a checkable button: the action's changes drive the enabled state,
 * while the checked state comes in through Update.
 */
#include "ui/windows/SCFocusModeButton.h"

#include <QAction>

SCFocusModeButton::SCFocusModeButton(QWidget* parent) : QToolButton(parent) {
    setCheckable(true);
    setAutoRaise(true);
    setText(QStringLiteral("Focus"));
    setToolTip(QStringLiteral("Focus Mode"));
    setEnabled(false);
    connect(this, &QToolButton::clicked, this, &SCFocusModeButton::RunAction);
}

void SCFocusModeButton::SetFocusModeAction(QAction* action) {
    // Cuts the previous action off first; otherwise its later changes would still run the enabling
    // code here.
    if (mAction)
        disconnect(mAction, nullptr, this, nullptr);
    mAction = action;
    if (mAction)
        connect(mAction, &QAction::changed, this, [this] { setEnabled(mAction && mAction->isEnabled()); });
    // Passing the present check state keeps it and recomputes only the enabled state, so a null
    // action disables the button.
    Update(isChecked());
}

void SCFocusModeButton::Update(bool on) {
    setChecked(on);
    setEnabled(mAction && mAction->isEnabled());
}

void SCFocusModeButton::RunAction() {
    // The click toggled the button; the action's own state decides what it shows next.
    if (mAction && mAction->isEnabled())
        mAction->trigger();
    else
        setChecked(!isChecked());
}
