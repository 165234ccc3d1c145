#pragma once

#include "model/productivity/sprints/SVSprintDialogFactory.h"
#include "model/productivity/sprints/SVSprintTimerController.h"

#include <QPointer>

#include <memory>

class QWidget;
class SCSprintDialogViewController;

// The program's sprint controller: its clocks are SCSprintTimer, its dialog the popup at the
// front window's status-bar sprint button (the button named "sprintTimerButton"), its notice at
// a countdown's end a desktop notification (SCUserNotifier). Always made shared, by
// SCSprintDialogFactory; the dialog refers to it weakly.
class SCSprintTimerController : public SVSprintTimerController,
                                public std::enable_shared_from_this<SCSprintTimerController> {
public:
    static constexpr char kButtonName[] = "sprintTimerButton";

    SCSprintTimerController();
    // Closes the dialog; posts nothing.
    ~SCSprintTimerController() override;

    // Shows the dialog at the front window's sprint button, in the state of the sprint; nothing
    // while one is shown, or without a visible front window with that button.
    void ShowDialog() override;
    void CloseDialog() override;
    void NotifyUserOfCompletion() override;
    SCSprintDialogViewController* GetDialog() const;
    // The dialog went away.
    void DialogWillClose();
    // The front window's sprint button; null without one.
    static QWidget* FindSprintButton();

protected:
    std::unique_ptr<SVSprintClock> MakeClock(int seconds) override;

private:
    QPointer<SCSprintDialogViewController> mDialog;
};

// Makes the program's sprint controller and shows its dialog.
class SCSprintDialogFactory : public SVSprintDialogFactory {
public:
    std::shared_ptr<SVSprintController> CreateSprintController() override;
};
