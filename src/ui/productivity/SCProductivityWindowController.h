#pragma once

#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/sprints/SVSprintValues.h"
#include "ui/productivity/SCProductivitySheets.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class SCAutoresizingTextField;
class SCBarChartScrollView;
class SCProductivityGoalsWindowController;
class SCProductivityWCDelegate;
class SCProductivityWindowController;

// The writing-statistics window; its close ends its controller's bridge.
class SCProductivityWindow : public QWidget {
    Q_OBJECT
public:
    explicit SCProductivityWindow(SCProductivityWindowController& controller);
    SCProductivityWindowController& GetController() const { return mController; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SCProductivityWindowController& mController;
};

// The writing-statistics window: the bar chart of words, pages or time by day, week, month or
// year, scrolled back to the first session; the dates in view, the total or average, the goal box
// coloured by the goal's progress, the streaks, the peak days and times, the inactivity time-out,
// and the goals and export sheets. It knows the statistics only through its delegate. The figures
// follow the bars in view a quarter of a second after the chart's own scroll bar stops; while the
// window is hidden they are not refreshed.
class SCProductivityWindowController : public QObject, public SCExportReportDelegate {
    Q_OBJECT
public:
    // Opens the window over the delegate (not owned; the dashboard's).
    // The delegate is kept as long as the controller; the dashboard deletes the controller later
    // (deleteLater), never inside the window's own close.
    static SCProductivityWindowController* ShowProductivityWindow(std::unique_ptr<SCProductivityWCDelegate> delegate);
    explicit SCProductivityWindowController(std::unique_ptr<SCProductivityWCDelegate> delegate);
    // What opens a saved screenshot (the desktop's viewer unless replaced).
    using ScreenshotOpener = std::function<void(const std::string& path)>;
    static void SetScreenshotOpener(ScreenshotOpener opener);
    // The chart has its model: the content is laid out and the figures shown.
    void Start();
    ~SCProductivityWindowController() override;

    SCProductivityWindow* GetWindow() const { return mWindow.data(); }
    SCProductivityWCDelegate* GetDelegate() const { return mDelegate.get(); }
    SCBarChartScrollView* GetChartScrollView() const { return mChart; }
    QButtonGroup* GetMetricControl() const { return mMetric; }
    QButtonGroup* GetTimeSpanControl() const { return mTimeSpan; }
    QComboBox* GetInactivityThresholdPopup() const { return mThreshold; }
    QLabel* GetValueTypeLabel() const { return mValueType; }
    QLabel* GetMainDateLabel() const { return mMainDate; }
    QLabel* GetNumWordsLabel() const { return mNumWords; }
    QLabel* GetWordsUnitLabel() const { return mWordsUnit; }
    QLabel* GetNumPagesLabel() const { return mNumPages; }
    QLabel* GetPagesUnitLabel() const { return mPagesUnit; }
    QLabel* GetNumHoursLabel() const { return mNumHours; }
    QLabel* GetNumMinutesLabel() const { return mNumMinutes; }
    QLabel* GetTimePerXLabel() const { return mTimePerX; }
    QFrame* GetGoalBox() const { return mGoalBox; }
    QLabel* GetGoalLabel() const { return mGoalLabel; }
    std::optional<GoalColor> GetGoalColor() const { return mGoalColor; }
    QLabel* GetCurStreakNumLabel() const { return mCurStreak; }
    QLabel* GetCurStreakDaysLabel() const { return mCurStreakDays; }
    QLabel* GetPeakDaysLabel() const { return mPeakDaysTitle; }
    SCAutoresizingTextField* GetPeakDaysValueLabel() const { return mPeakDays; }
    QWidget* GetScreenshotView() const { return mScreenshotView; }
    SCProductivityGoalsWindowController* GetGoalsSheet() const;
    SCExportReportWindowController* GetExportSheet() const;
    SCProductivitySplashWindowController* GetSplashSheet() const;
    bool IsScrollTimerActive() const { return mScrollTimer.isActive(); }

    void OnChangeMetric(int metric);
    void OnChangeTimeSpan(int span);
    void InactivityThresholdSelectionDidChange();
    void OnSetGoals();
    void OnGenerateReport();
    void ShowSplashPage();
    void RefreshGoals();
    void RedrawVisibleData();
    // The chart's scroll bar moved.
    void OnScroll();
    void Cancel();
    void ExportTable() override;
    // Renders the chart area into "Writing Stats <metric>-<span>.png" on the desktop (a new
    // " (k)" name beside an existing file) and opens it; answers the file, empty on failure.
    void TakeScreenshot() override;
    std::string GetLastScreenshot() const { return mLastScreenshot; }
    // Closing: the scroll timer stops.
    void WindowWillClose();
    // The file of a screenshot in the folder for the labels: the first free of "<base>.png",
    // "<base> (1).png", ….
    static std::string MakeScreenshotFileName(const std::string& folder, const std::string& metric,
                                              const std::string& span);

private:
    void SetUpWindow();
    void FillInactivityThresholdPopup();
    void ApplySelectionChange();
    void RefreshStatistics(bool fullRedraw);
    void RestartScrollTimer();
    void LayOutChartContent();
    void UpdateValueTypeLabel();
    int SelectedMetric() const;
    int SelectedSpan() const;

    std::unique_ptr<SCProductivityWCDelegate> mDelegate;
    QPointer<SCProductivityWindow> mWindow;
    QPointer<SCProductivityGoalsWindowController> mGoalsSheet;
    QPointer<SCExportReportWindowController> mExportSheet;
    QPointer<SCProductivitySplashWindowController> mSplashSheet;
    QTimer mScrollTimer;
    std::optional<SVProductivityGoal> mCurGoal;
    std::optional<GoalColor> mGoalColor;
    std::string mLastScreenshot;

    QButtonGroup* mMetric = nullptr;
    QButtonGroup* mTimeSpan = nullptr;
    QComboBox* mThreshold = nullptr;
    QLabel* mValueType = nullptr;
    QLabel* mMainDate = nullptr;
    SCBarChartScrollView* mChart = nullptr;
    QWidget* mScreenshotView = nullptr;
    QWidget* mWordsStack = nullptr;
    QLabel* mNumWords = nullptr;
    QLabel* mWordsUnit = nullptr;
    QWidget* mPagesStack = nullptr;
    QLabel* mNumPages = nullptr;
    QLabel* mPagesUnit = nullptr;
    QWidget* mTimeStack = nullptr;
    QLabel* mNumHours = nullptr;
    QLabel* mHoursUnit = nullptr;
    QLabel* mNumMinutes = nullptr;
    QLabel* mMinutesUnit = nullptr;
    QLabel* mTimePerX = nullptr;
    QFrame* mGoalBox = nullptr;
    QLabel* mGoalLabel = nullptr;
    QLabel* mCurStreak = nullptr;
    QLabel* mCurStreakDays = nullptr;
    QLabel* mLongestStreak = nullptr;
    QLabel* mLongestStreakDays = nullptr;
    QLabel* mPeakDaysTitle = nullptr;
    SCAutoresizingTextField* mPeakDays = nullptr;
    QLabel* mPeakTimesTitle = nullptr;
    SCAutoresizingTextField* mPeakTimes = nullptr;
};
