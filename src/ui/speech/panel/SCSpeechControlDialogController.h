#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QUrl;
class SCSpeechControlDialog;
class SCThemeObserver;
class SVTextToSpeechPlayer;

// The speech control panel's window, a tool window above the document windows: play (pause,
// resume), stop, skip forward and back, read along, the standard or premium voices pop-up with
// the premium voices' cost warning, the assign-voices button, and the export of the table read as
// audio (its folder shown on request). Every action turns into a call of the panel's player; what
// the controls show follows SVSpeechControlState. Main thread only.
//
// It declares no signals or slots of its own (its connections are to member functions and
// lambdas), so it has no meta-object: the program's one object of meta-objects, which the
// command-line conversion links, then never reaches the player or the premium voices' requests.
class SCSpeechControlDialogController : public QWidget {
public:
    // What opens a local folder's address; QDesktopServices::openUrl unless a test gives another.
    using FolderOpener = std::function<bool(const QUrl&)>;

    static constexpr char kWindowName[] = "SpeechControlDialog";
    static constexpr char kEditActorsAction[] = "editActors";
    // The play button's property holding the theme name of the icon it shows.
    static constexpr char kIconNameProperty[] = "iconName";
    static constexpr char kCostWarning[] =
        "Premium voices are read by an outside speech service, which charges for every character it reads.";

    // The window of the panel, loaded and set up (centred, its controls refreshed), not shown.
    explicit SCSpeechControlDialogController(SCSpeechControlDialog& dialog);
    ~SCSpeechControlDialogController() override;

    // ---- actions ----
    void DoPlaySpeech();
    void DoStopSpeech();
    void DoSkipParagraph();
    void DoPreviousParagraph();
    void DoToggleReadAlong();
    void DoAssignVoicesDialog();
    void HandleVoicesDropdownSelection();
    void DoExport();
    void OpenExportFolder();

    // ---- queries ----
    bool IsUsingPremiumVoices() const;
    // The proposed export file (without extension): the player's for the front script, else the
    // default one.
    std::string ExportPath() const;
    const std::string& GetExportDir() const { return mExportDir; }
    bool CanBecomeKeyWindow() const { return true; }

    // ---- refreshing ----
    void UpdateButtons();
    // Dark unless the day theme is current.
    void RefreshTheme();

    // ---- the window's life ----
    void WindowDidLoad();
    void WindowWillClose();
    void WindowDidBecomeKey();
    void AttemptClose();

    // The panel is going: nothing is asked of it any more.
    void Detach() { mDialog = nullptr; }
    // Whether one of the actions is running (the window must outlive it).
    bool IsRunningAction() const { return mRunning > 0; }
    void SetFolderOpener(FolderOpener opener) { mOpenFolder = std::move(opener); }

    // ---- the controls ----
    QToolButton* GetPlayButton() const { return mPlayButton; }
    QToolButton* GetStopButton() const { return mStopButton; }
    QToolButton* GetFFButton() const { return mFFButton; }
    QToolButton* GetRWButton() const { return mRWButton; }
    QCheckBox* GetReadAlongButton() const { return mReadAlongButton; }
    QLabel* GetStatusLabel() const { return mStatusLabel; }
    QComboBox* GetVoicesDropdown() const { return mVoicesDropdown; }
    QPushButton* GetAssignVoicesButton() const { return mAssignVoicesButton; }
    QCheckBox* GetExportCheckbox() const { return mExportCheckbox; }
    QWidget* GetExportPathStackView() const { return mExportPathStackView; }
    QLabel* GetExportPathLabel() const { return mExportPathLabel; }
    QPushButton* GetExportButton() const { return mExportButton; }
    QPushButton* GetOpenExportFolderButton() const { return mOpenExportFolderButton; }
    QProgressBar* GetExportProgressIndicator() const { return mExportProgressIndicator; }
    QLabel* GetUnassignedVoicesWarningLabel() const { return mUnassignedVoicesWarningLabel; }
    QWidget* GetCostWarningStackView() const { return mCostWarningStackView; }
    QWidget* GetMainStackView() const { return mMainStackView; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Build();
    QToolButton* AddTransportButton(QWidget& row, const char* icon, const QString& text, void (SCSpeechControlDialogController::*action)());
    // Runs an action of a control, counted so that the panel's deletion waits for its end.
    void Run(void (SCSpeechControlDialogController::*action)());
    // The player's step when there is a player, then the refresh.
    void RunPlayerStep(void (SVTextToSpeechPlayer::*step)());
    void ShowCostWarning();
    void ExportFinished(bool written, const std::string& message);

    SCSpeechControlDialog* mDialog;
    std::unique_ptr<SCThemeObserver> mThemeObserver;
    FolderOpener mOpenFolder;
    std::string mExportDir;
    int mRunning = 0;

    QWidget* mMainStackView = nullptr;
    QToolButton* mPlayButton = nullptr;
    QToolButton* mStopButton = nullptr;
    QToolButton* mFFButton = nullptr;
    QToolButton* mRWButton = nullptr;
    QCheckBox* mReadAlongButton = nullptr;
    QLabel* mStatusLabel = nullptr;
    QComboBox* mVoicesDropdown = nullptr;
    QWidget* mCostWarningStackView = nullptr;
    QLabel* mUnassignedVoicesWarningLabel = nullptr;
    QPushButton* mAssignVoicesButton = nullptr;
    QCheckBox* mExportCheckbox = nullptr;
    QWidget* mExportPathStackView = nullptr;
    QLabel* mExportPathLabel = nullptr;
    QPushButton* mExportButton = nullptr;
    QPushButton* mOpenExportFolderButton = nullptr;
    QProgressBar* mExportProgressIndicator = nullptr;
};
