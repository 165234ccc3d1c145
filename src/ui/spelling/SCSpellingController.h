#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class SCNSWindowNoContextMenuDelegate;
class SVSpellCheckDialog;
struct SVSpellResult;

// What the Spelling panel shows: the current finding and the spelling options.
struct SCSpellingState {
    std::string errorWord;
    std::string replacement;
    std::vector<std::string> guesses;
    int problem = 3;

    bool checkCap = false;
    bool checkRepeat = false;
    bool autoCheck = false;
    // The index of the spelling language in `languages`; -1 while none of them is the language.
    int currentLanguage = -1;
    std::vector<std::string> languages;
};

// The Spelling panel: a Spelling tab that walks the findings of the front text one at a time
// (through the spell-check walk it is given) and an Options tab with the engine's options and its
// language. It mirrors the walk's current finding; the walk itself is the model's.
class SCSpellingController : public QWidget {
    Q_OBJECT
public:
    explicit SCSpellingController(QWidget* parent = nullptr);
    ~SCSpellingController() override;

    void SetDialog(SVSpellCheckDialog* dialog) { mDialog = dialog; }
    const SCSpellingState& GetState() const { return mState; }
    // Whether the last check walked to the end (the panel then closes).
    bool WalkFinished() const { return mWalkFinished; }

    // ---- what the walk asks of the panel ----
    // Empties the finding, offers Start and starts a new walk.
    void Reset();
    // Finds the next finding and shows it; after a replacement only when the walk may go on.
    void SpellCheck(bool afterReplace);
    void UpdateControls(const SVSpellResult& result);
    // The document's selection moved: a selection away from the finding shown starts again.
    void SelectionChanged();
    void EnableControls(bool on);
    void SetSpellingProblem(int kind);
    void SetErrorWord(const std::string& word);
    void SetChangeTo(const std::string& text);
    void ClearSuggestions();
    void EnableStartButton(bool on);
    void EnableLearnButton(bool on);
    void EnableSkipAndReplaceAllButtons(bool on);
    void EnableChangeToField(bool on);
    void EnableGuessTable(bool on);

    // ---- the buttons ----
    void StartSkip();
    void Replace();
    void ReplaceAll();
    void SkipAll();
    void Learn();

    // ---- the options ----
    void ReadOptions();
    void SaveOptions();
    void RebuildLanguageMenu();
    // The language at the index of the list becomes the spelling language; an index outside the
    // list changes nothing.
    void SetCurrentLanguage(int index);

protected:
    // Return presses the button that has it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildSpellingTab();
    QWidget* BuildOptionsTab();
    void BuildGuessListForCap(bool cap);
    void GuessToReplace();
    void SetGuesses(std::vector<std::string> guesses);
    void SetProblem(int kind);
    // Which of Replace and Start/Ignore answers Return.
    void GiveReturnTo(QPushButton* button);
    void ShowOptions();
    bool ValidLanguage(int index) const;
    // The index of the spelling language among the codes; left as it was when none is it.
    void FollowSpellingLanguage(const std::vector<std::string>& codes);
    // A change of the walk made by a button (it keeps the finding), then the next check.
    void Act(const std::function<void(SVSpellCheckDialog&)>& change, bool afterReplace);

    SCSpellingState mState;
    SVSpellCheckDialog* mDialog = nullptr;
    // Set while the panel itself moves the selection (a check, a change): that keeps the finding.
    bool mChecking = false;
    // Whether the last check reached the end of the walk.
    bool mWalkFinished = false;
    bool mShowingOptions = false;

    QTabWidget* mTabs = nullptr;
    QLabel* mProblemLabel = nullptr;
    QLineEdit* mErrorWord = nullptr;
    QLineEdit* mChangeTo = nullptr;
    QListWidget* mGuesses = nullptr;
    QPushButton* mReplace = nullptr;
    QPushButton* mReplaceAll = nullptr;
    QPushButton* mSkipAll = nullptr;
    QPushButton* mStartSkip = nullptr;
    QPushButton* mLearn = nullptr;
    QCheckBox* mCheckCap = nullptr;
    QCheckBox* mCheckRepeat = nullptr;
    QCheckBox* mAutoCheck = nullptr;
    QComboBox* mLanguage = nullptr;
    SCNSWindowNoContextMenuDelegate* mNoContextMenu = nullptr;
};
