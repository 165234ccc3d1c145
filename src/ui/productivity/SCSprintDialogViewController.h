#pragma once

#include "model/productivity/sprints/SVSprintValues.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SCSprintTimerController;

// The bridge through which the sprint dialog reaches its controller, which it does not own: every
// call does nothing once the controller has gone, and the texts answer their defaults.
class SCSprintDialogViewControllerDelegate {
public:
    explicit SCSprintDialogViewControllerDelegate(std::weak_ptr<SCSprintTimerController> controller)
        : mController(std::move(controller)) {}

    std::shared_ptr<SCSprintTimerController> GetController() const { return mController.lock(); }
    void StartTimerWithDuration(int seconds) const;
    void StartStopwatch() const;
    void EndTimer() const;
    void PauseTimer() const;
    void ResumeTimer() const;
    void ViewDidDisappear() const;
    void Tweet() const;
    int GetDefaultSprintTime() const { return 25; }
    // 1 to 999 minutes.
    bool IsValidDuration(int minutes) const { return minutes >= 1 && minutes <= 999; }
    std::string GetSprintCompletedMessage() const;
    // The productivity manager's writing run: "00:00:00" and "0" without a controller.
    std::string GetSessionTime() const;
    std::string GetSessionPagesAdded() const;
    std::string GetSessionWordsAdded() const;
    void ShowHideProductivity() const;

private:
    std::weak_ptr<SCSprintTimerController> mController;
};

// The sprint dialog: a popup at the status bar's sprint button in which the writer picks a
// countdown (minutes) or a stopwatch, starts, pauses, resumes and ends the sprint, sees "Great
// Work! 🎉" when it is over, shares it, and unfolds the writing run's statistics or opens Writing
// Statistics. It keeps no sprint state: its controller puts it into a state, the clocks' signals
// bring the time. A button is known by its role (the property "role", an SVActionBtn), never by
// its title. Deleted when it closes.
class SCSprintDialogViewController : public QFrame {
    Q_OBJECT
public:
    static constexpr char kRoleProperty[] = "role";
    static constexpr char kGreatWork[] = "Great Work! \U0001F389";

    // Shows a new dialog at the anchor, for the controller.
    static SCSprintDialogViewController* ShowPopover(std::unique_ptr<SCSprintDialogViewControllerDelegate> delegate,
                                                     QWidget& anchor);
    explicit SCSprintDialogViewController(QWidget* parent = nullptr);
    ~SCSprintDialogViewController() override;

    void SetDelegate(std::unique_ptr<SCSprintDialogViewControllerDelegate> delegate);
    // The states the controller chooses.
    void SetInactiveTimerUI(bool stopwatch);
    void SetActiveTimerUI(bool stopwatch, bool paused, double time);
    void SetTimerCompletedUI();

    QLineEdit* GetDurationField() const { return mDuration; }
    QLabel* GetUnitLabel() const { return mUnit; }
    QCheckBox* GetTypeSwitch() const { return mTypeSwitch; }
    QPushButton* GetLeftButton() const { return mLeft; }
    QPushButton* GetRightButton() const { return mRight; }
    QWidget* GetSprintEndedView() const { return mEndedView; }
    QLabel* GetEndedTitle() const { return mEndedTitle; }
    QLabel* GetEndedSubtitle() const { return mEndedSubtitle; }
    QWidget* GetStatsView() const { return mStats; }
    QWidget* GetShowHideStatsView() const { return mStatsHeader; }
    QPushButton* GetShowHideStatsTitleButton() const { return mStatsTitle; }
    QLabel* GetTimeStatLabel() const { return mTimeStat; }
    QLabel* GetPagesStatLabel() const { return mPagesStat; }
    QLabel* GetWordsStatLabel() const { return mWordsStat; }
    QPushButton* GetProductivityButton() const { return mProductivity; }
    // The role a button stands for; none for a button without one.
    static std::optional<SVActionBtn> RoleOf(const QAbstractButton& button);

    // "mm:ss", with hours for a stopwatch ("hh:mm:ss").
    static QString FormatTime(double seconds, bool withHours);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Kind { kCountdown, kStopwatch };

    void SetLeftButton(SVActionBtn role, bool enabled);
    void SetRightButton(SVActionBtn role, bool enabled);
    void SetButtonsTakeFocus(bool take);
    void SetTimerType(bool stopwatch, bool readOnly);
    void MakeDurationEditable();
    void MakeDurationReadOnly();
    void ResetDuration();
    void SetRunning(std::optional<bool> stopwatch);
    void SetPaused(std::optional<bool> stopwatch, std::optional<double> time);
    void ShowTime(double seconds);
    void OnButtonClicked(QAbstractButton* button);
    void BeginSprint();
    void OnKindChanged();
    void ValidateStartButton();
    void ShowStats();
    void HideStats();
    void UpdateProductivityLabels();
    void UpdateKeyViewLoop();
    void FocusDurationAtEnd();
    int DurationValue() const;
    bool IsStopwatchShown() const;

    std::unique_ptr<SCSprintDialogViewControllerDelegate> mDelegate;
    QTimer mUpdateSessionTimer;
    QLineEdit* mDuration = nullptr;
    QLabel* mUnit = nullptr;
    QWidget* mDurationRow = nullptr;
    QWidget* mTypeRow = nullptr;
    QCheckBox* mTypeSwitch = nullptr;
    QPushButton* mLeft = nullptr;
    QPushButton* mRight = nullptr;
    QWidget* mEndedView = nullptr;
    QLabel* mEndedTitle = nullptr;
    QLabel* mEndedSubtitle = nullptr;
    QWidget* mStatsHeader = nullptr;
    QToolButton* mDisclosure = nullptr;
    QPushButton* mStatsTitle = nullptr;
    QWidget* mStats = nullptr;
    QLabel* mTimeStat = nullptr;
    QLabel* mPagesStat = nullptr;
    QLabel* mWordsStat = nullptr;
    QPushButton* mProductivity = nullptr;
    bool mReported = false;
};
