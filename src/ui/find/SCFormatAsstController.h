#pragma once

#include <QObject>

#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class SCNSWindow;
class SVProofreader;
class SVTagModeStackToggle;

// The Format Assistant panel: the "Format Assistant" tool window that walks the front script for
// formatting problems one at a time and fixes or ignores each. A pass (SVProofreader) begins
// whenever the panel becomes the active window; losing activation empties the problem shown.
// Tag mode stays off from the first pass until the panel closes. The five rule boxes are kept in
// the preferences, all on at first use.
class SCFormatAsstController : public QObject {
public:
    static constexpr char kWindowName[] = "Format Assistant";
    // The rules' keys, in the order of the boxes; stored as "Format Assistant <key>".
    static constexpr std::array<const char*, 5> kRuleKeys = {"noInitialSpace", "noEmptyElement", "charHaveDlg",
                                                             "noConsecDlg", "charPrecedeDlg"};

    // What the panel shows of the current problem.
    struct Problem {
        std::string violation;
        std::string correction;
        bool canFix = false;   // Fix enabled
        bool hasError = false; // the problem display enabled
        bool canNext = false;  // Next enabled
    };

    SCFormatAsstController();
    ~SCFormatAsstController() override;
    SCFormatAsstController(const SCFormatAsstController&) = delete;
    SCFormatAsstController& operator=(const SCFormatAsstController&) = delete;

    // Shows the panel as the active window, starting a pass when it was not active, and moves to
    // the next problem.
    void Show();

    // A new pass over the front document (none without one); the problem display emptied.
    void Reload();
    // The next problem of the pass, with the rules as the boxes show them.
    void Next();
    void Fix();
    void Ignore();
    // The options dialog of the check before printing.
    void ShowOptions();
    void ActivateAllRules();
    // Copies the boxes into the pass.
    void UpdateRules();

    const Problem& GetProblem() const { return mProblem; }
    SCNSWindow& GetWindow() const { return *mWindow; }
    bool HasPass() const { return mProofreader != nullptr; }
    bool KeepsTagModeOff() const { return mToggle != nullptr; }

    static std::string RulePreferenceKey(const char* rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Deactivate();
    void SetProblem(Problem problem);
    void RuleChanged(int index);

    std::unique_ptr<SCNSWindow> mWindow;
    std::array<QCheckBox*, 5> mRules{};
    QLabel* mViolation = nullptr;
    QLabel* mCorrection = nullptr;
    QPushButton* mFix = nullptr;
    QPushButton* mIgnore = nullptr;
    QPushButton* mNext = nullptr;
    std::unique_ptr<SVProofreader> mProofreader;
    std::unique_ptr<SVTagModeStackToggle> mToggle;
    Problem mProblem;
    bool mActive = false;
};
