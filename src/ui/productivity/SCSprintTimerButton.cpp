/*
 * Keeps a checkable status-bar button in step with the sprint, reading its checked and enabled
 * states afresh from SVSprintTimerCommand. Notifications, window activation, showing and
 * construction all lead to the same refresh, so the button holds no sprint state of its own.
 */
#include "ui/productivity/SCSprintTimerButton.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/productivity/sprints/SVSprintTimerCommand.h"
#include "model/productivity/sprints/SVSprintTimerController.h"
#include "ui/productivity/SCSprintTimerController.h"

#include <QEvent>

SCSprintTimerButton::SCSprintTimerButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QString::fromLatin1(SCSprintTimerController::kButtonName));
    setText(QStringLiteral("Sprint"));
    setToolTip(QStringLiteral("Writing sprint"));
    setCheckable(true);
    setAutoRaise(true);
    SVNotificationCenter::GetInstance().AddObserver(this, SVSprintTimerController::kUpdateStatusBar);
    connect(this, &QToolButton::clicked, this, [this] {
        // Qt has already toggled a checkable button when clicked arrives, so the real state is put
        // back before the command runs; otherwise a click with no sprint active would leave it
        // checked.
        setChecked(SVSprintTimerCommand::IsTimerActive());
        SVSprintTimerCommand().Execute();
    });
    UpdateSprintTimerStatusBarButton();
}

SCSprintTimerButton::~SCSprintTimerButton() { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }

void SCSprintTimerButton::Notify(const SVNotification&) { UpdateSprintTimerStatusBarButton(); }

void SCSprintTimerButton::UpdateSprintTimerStatusBarButton() {
    setChecked(SVSprintTimerCommand::IsTimerActive());
    setEnabled(SVSprintTimerCommand::IsEnabled());
}

bool SCSprintTimerButton::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        UpdateSprintTimerStatusBarButton();
    // The refresh only accompanies the event, which must still reach the base class for normal
    // handling.
    return QToolButton::event(event);
}
