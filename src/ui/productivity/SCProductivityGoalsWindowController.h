#pragma once

#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/sprints/SVGoalsSheetRule.h"

#include <QDialog>
#include <QValidator>

#include <map>

class QComboBox;
class QLineEdit;
class QPushButton;
class SCProductivityWCDelegate;

// The number check of the goals sheet's fields: empty, or a number of at most two decimals from
// 0 to 999999 (no "." where decimals are not allowed); anything else is refused with a beep.
class SCGoalNumberValidator : public QValidator {
public:
    SCGoalNumberValidator(bool allowDecimals, QObject* parent) : QValidator(parent), mAllowDecimals(allowDecimals) {}
    State validate(QString& input, int& position) const override;
    bool AllowsDecimals() const { return mAllowDecimals; }

private:
    bool mAllowDecimals;
};

// The goals sheet over the statistics window (window-modal): pages, words and writing time, each
// per day, week, month or year. It reads and saves the goals through the window's delegate; OK is
// enabled while a field holds a number, or once a frequency was chosen. Saving keeps a goal whose
// field was left as it showed it; Cancel saves nothing.
class SCProductivityGoalsWindowController : public QDialog {
    Q_OBJECT
public:
    static constexpr int kInvalid = -1;

    // A new sheet shown on the parent window.
    static SCProductivityGoalsWindowController* ShowGoalsSheet(QWidget* parent);
    explicit SCProductivityGoalsWindowController(QWidget* parent = nullptr);

    void SetDelegate(SCProductivityWCDelegate* delegate) { mDelegate = delegate; }
    SCProductivityWCDelegate* GetDelegate() const { return mDelegate; }
    // Shows the goals in the fields.
    void SetGoals(std::map<int, SVProductivityGoal> goals);
    const std::map<int, SVProductivityGoal>& GetGoals() const { return mGoals; }

    QLineEdit* GetPageGoalField() const { return mPageGoal; }
    QComboBox* GetPageGoalFrequency() const { return mPageFrequency; }
    QLineEdit* GetWordGoalField() const { return mWordGoal; }
    QComboBox* GetWordGoalFrequency() const { return mWordFrequency; }
    QLineEdit* GetTimeGoalField() const { return mTimeGoal; }
    QComboBox* GetTimeGoalType() const { return mTimeUnit; }
    QComboBox* GetTimeGoalFrequency() const { return mTimeFrequency; }
    QPushButton* GetOKButton() const { return mOK; }

    // The goals the fields give (the sheet's save rule).
    std::map<int, SVProductivityGoal> CollectGoals() const;
    void OnOK();
    void OnCancel();

private:
    void SetUpControls();
    void ShowGoals();
    void ValidateFields();

    QLineEdit* mPageGoal = nullptr;
    QComboBox* mPageFrequency = nullptr;
    QLineEdit* mWordGoal = nullptr;
    QComboBox* mWordFrequency = nullptr;
    QLineEdit* mTimeGoal = nullptr;
    QComboBox* mTimeUnit = nullptr;
    QComboBox* mTimeFrequency = nullptr;
    QPushButton* mOK = nullptr;
    SCProductivityWCDelegate* mDelegate = nullptr;
    std::map<int, SVProductivityGoal> mGoals;
    sv::sprints::SVGoalEdits mShown;
};
