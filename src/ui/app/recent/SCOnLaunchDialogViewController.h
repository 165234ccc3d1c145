#pragma once

#include "platform/windows/SCWindowController.h"

#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class SCOnLaunchDialogController;

// The launch window's widgets: up to ten recent scripts in rows of 41 pixels (the first selected
// whenever the window becomes active; Open, a double click or Return opens the selected ones in
// ascending order), Start a New Script, Open Another Script..., the three video links and the
// resources link, the streak area, the "reopen the last open files" check box and the version.
// Every action does nothing without a controller.
class SCOnLaunchDialogViewController : public SCWindowController {
public:
    static constexpr char kTitle[] = "Welcome to Scrivora";
    static constexpr int kMaxRecentScripts = 10;

    explicit SCOnLaunchDialogViewController(SCOnLaunchDialogController* controller);

    // Shows the window in front, made the active window.
    void ShowLaunchWindow();
    void RefreshUI();
    void RefreshTheme();
    void ShowProductivityStreak();
    void RefreshRecentScripts();
    void OpenSelectedScripts();

    void StartNewScriptTapped();
    void OpenAnotherScriptTapped();
    void OpenTapped() { OpenSelectedScripts(); }
    void VideoTapped(int tag);
    void ResourcesTapped();
    void ToggleLaunchWithLastOpenFiles(bool on);

    QListWidget* GetRecentScriptsTable() const { return mRecentScriptsTableView; }
    QLabel* GetNoRecentScriptsLabel() const { return mNoRecentScriptsLabel; }
    QLabel* GetVersionLabel() const { return mVersionLabel; }
    QCheckBox* GetLaunchWithLastOpenFilesButton() const { return mLaunchWithLastOpenFilesButton; }
    QLabel* GetLaunchWithLastOpenFilesExpandedLabel() const { return mLaunchWithLastOpenFilesExpandedLabel; }
    QPushButton* GetOpenButton() const { return mOpenButton; }
    QPushButton* GetOpenAnotherScriptButton() const { return mOpenAnotherScriptButton; }
    QPushButton* GetStartNewScriptButton() const { return mStartNewScriptButton; }
    QToolButton* GetVideoButton(int tag) const;
    QFrame* GetStreaks() const { return mStreaks; }
    QLabel* GetCurStreakCount() const { return mCurStreakCount; }
    QLabel* GetCurStreakDaysLabel() const { return mCurStreakDaysLabel; }
    QLabel* GetStreakEmojis() const { return mStreakEmojis; }
    QLabel* GetLongestStreak() const { return mLongestStreak; }
    const std::string& GetDoNotShowTrackedEvent() const { return mDoNotShowTrackedEvent; }

protected:
    void WindowDidBecomeKey() override;
    void WindowWillClose() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupTableView();
    void UpdateUIForNoScriptSelected();
    void UpdateUIForAtLeastOneScriptSelected();
    void SelectionDidChange();

    SCOnLaunchDialogController* mController;
    QLabel* mNoRecentScriptsLabel = nullptr;
    QLabel* mVersionLabel = nullptr;
    QCheckBox* mLaunchWithLastOpenFilesButton = nullptr;
    QLabel* mLaunchWithLastOpenFilesExpandedLabel = nullptr;
    QPushButton* mOpenButton = nullptr;
    QPushButton* mOpenAnotherScriptButton = nullptr;
    std::string mDoNotShowTrackedEvent;
    QToolButton* mQuickStartButton = nullptr;
    QToolButton* mIdeaToScriptButton = nullptr;
    QToolButton* mWhatsNewButton = nullptr;
    QToolButton* mResourcesButton = nullptr;
    QPushButton* mStartNewScriptButton = nullptr;
    QListWidget* mRecentScriptsTableView = nullptr;
    QFrame* mStreaks = nullptr;
    QLabel* mCurStreakCount = nullptr;
    QLabel* mCurStreakDaysLabel = nullptr;
    QLabel* mStreakEmojis = nullptr;
    QLabel* mLongestStreak = nullptr;
};
