#pragma once

#include "model/dialogs/SVAppPreferencesForm.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class SCRecentOpenedMgr;

// The Preferences window: tabs over the preferences form (General, Autosave and Backup,
// Autocorrect, Spelling, Speech, Accessibility, Advanced), filled from the form when it opens and
// written back only by OK, after the form's checks (a refusal is shown in an alert and keeps the
// window open with nothing saved). Cancel drops every change, the autocorrect edits included; the
// trackpad switch and Reset Warnings act at once. The writer's name and colour are disabled
// during a collaboration session. Folders and the default template come from choosers only.
class SCAppPreferencesDialogController : public QDialog {
public:
    // What a chooser answers: the chosen path, or empty when cancelled. Tests replace them.
    using Chooser = std::function<std::string(QWidget* parent, const std::string& title, const std::string& start)>;

    // The title without a trailing ellipsis ("Preferences..." shows "Preferences").
    SCAppPreferencesDialogController(const std::string& title, SCRecentOpenedMgr* recent, QWidget* parent = nullptr);
    ~SCAppPreferencesDialogController() override;

    // Runs the window modally from the command's title: answers 1 for OK, 0 for Cancel.
    static int DoPreferencesDialog(const std::string& title, SCRecentOpenedMgr* recent, QWidget* parent = nullptr);
    // The title shown for a command's title: the text from the first "…" on removed, or the last
    // three characters when it ends in "..." and is at least five characters long.
    static std::string TitleWithoutEllipsis(const std::string& title);

    static void SetFolderChooser(Chooser chooser);
    static void SetTemplateChooser(Chooser chooser);

    SVAppPreferencesForm& GetForm() { return mForm; }

    // OK: the values of the controls to the form, its checks, then saving; false (the window
    // open) when refused.
    bool Confirm();
    void accept() override;

private:
    class Recent;
    class AutocorrectModel;

    void BuildGeneral(QTabWidget* tabs);
    void BuildAutosave(QTabWidget* tabs);
    void BuildAutocorrect(QTabWidget* tabs);
    void BuildSpelling(QTabWidget* tabs);
    void BuildSpeech(QTabWidget* tabs);
    void BuildAccessibility(QTabWidget* tabs);
    void BuildAdvanced(QTabWidget* tabs);
    void Fill();
    void Collect();
    void UpdateEnabledStates();
    void ChooseWriterColor(int index);
    void SelectWriterColor();
    void ChooseBackupFolder();
    void ChooseDefaultTemplate();
    void ChooseDictionaryFolder();
    void AddCorrection();
    void RemoveCorrection();

    // A check box and the value it shows.
    struct CheckBinding {
        QCheckBox* box;
        bool* (*field)(SVAppPreferencesForm::Values&);
    };

    std::unique_ptr<Recent> mRecent;
    std::vector<CheckBinding> mChecks;
    SVAppPreferencesForm mForm;
    SVColor mWriterColor;
    AutocorrectModel* mAutocorrectModel = nullptr;

    // General
    QCheckBox* mSpeechCommands = nullptr;
    QCheckBox* mMimic = nullptr;
    QCheckBox* mCapitalize = nullptr;
    QComboBox* mMode = nullptr;
    QCheckBox* mTrackStats = nullptr;
    QCheckBox* mFlowLines = nullptr;
    QCheckBox* mCheckUpdates = nullptr;
    QCheckBox* mAnalytics = nullptr;
    QComboBox* mRecentItems = nullptr;
    QLineEdit* mWriterName = nullptr;
    QComboBox* mWriterColorPopUp = nullptr;
    QCheckBox* mMagnification = nullptr;
    QCheckBox* mWorkspace = nullptr;
    QLineEdit* mDefaultTemplate = nullptr;
    QCheckBox* mFunctionKeys = nullptr;
    QSpinBox* mTimeOut = nullptr;
    // Autosave and backup
    QCheckBox* mSaveEvery = nullptr;
    QCheckBox* mAskBeforeSave = nullptr;
    QComboBox* mMinutes = nullptr;
    QLabel* mMinutesLabel = nullptr;
    QCheckBox* mBackupActive = nullptr;
    QLineEdit* mFileCount = nullptr;
    QLabel* mFileCountLabel = nullptr;
    QLineEdit* mFilePath = nullptr;
    QPushButton* mSelectFolder = nullptr;
    // Autocorrect
    QCheckBox* mAutocorrect = nullptr;
    QCheckBox* mScan = nullptr;
    QCheckBox* mAsk = nullptr;
    QTableView* mAutocorrections = nullptr;
    // Spelling
    QCheckBox* mAsYouType = nullptr;
    QCheckBox* mRepeats = nullptr;
    QCheckBox* mCapitals = nullptr;
    QComboBox* mLanguage = nullptr;
    QLineEdit* mDictionaryFolder = nullptr;
    // Speech
    QComboBox* mVoiceLevel = nullptr;
    QLineEdit* mGateway = nullptr;
    QLineEdit* mService = nullptr;
    QLineEdit* mSampleHosts = nullptr;
    // Accessibility
    QCheckBox* mAccessRunning = nullptr;
    QCheckBox* mAccessSpellcheck = nullptr;
    QCheckBox* mAccessNotes = nullptr;
    QCheckBox* mAccessViews = nullptr;
    QCheckBox* mAccessAlts = nullptr;
    QCheckBox* mAccessOutline = nullptr;
    QCheckBox* mAccessRecent = nullptr;
    // Advanced
    QCheckBox* mLogging = nullptr;
    QSpinBox* mLogLevel = nullptr;
    QCheckBox* mCrashReports = nullptr;
    QCheckBox* mOffline = nullptr;
};
