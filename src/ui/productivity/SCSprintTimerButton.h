#pragma once

#include "core/services/notify/SVObserver.h"

#include <QToolButton>

// The sprint button of a script window's status bar: opens the sprint dialog (SVSprintTimerCommand),
// on while a sprint is active, enabled while a document window is in front; refreshed at every
// "Update Sprint Timer Status Bar Message".
class SCSprintTimerButton : public QToolButton, public SVObserver {
    Q_OBJECT
public:
    explicit SCSprintTimerButton(QWidget* parent = nullptr);
    ~SCSprintTimerButton() override;

    void Notify(const SVNotification& notification) override;
    void UpdateSprintTimerStatusBarButton();

protected:
    // The window's activation refreshes the button too.
    bool event(QEvent* event) override;
};
