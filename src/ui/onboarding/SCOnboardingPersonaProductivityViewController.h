#pragma once

#include "ui/onboarding/SCOnboardingPersonaViewController.h"

class QComboBox;
class QLineEdit;

// Step 3: the writing goals: pages, words and writing time, each with its period (Day, Week,
// Month, Year: the goal frequency), the time in minutes or hours. Untouched, the page offers the
// goals that suit the writer's experience (3 pages and 45 minutes for the experienced, 1 page and
// 25 minutes otherwise); any choice or finished entry marks the goals as edited. Next saves the
// fields into the persona; Back saves them only when they were edited.
class SCOnboardingPersonaProductivityViewController : public SCOnboardingPersonaViewController {
    Q_OBJECT
public:
    explicit SCOnboardingPersonaProductivityViewController(SCPersona& persona);

    void ViewWillAppear() override;
    void ProcessNextCommand() override;
    void ProcessBackCommand() override;
    void SaveProductivityValues();

    QLabel* GetTitleDescription() const { return GetSceneTitle(); }
    QLabel* GetPromptDescription() const { return mPrompt; }
    QLineEdit* GetPagesCell() const { return mPages; }
    QLineEdit* GetWordsCell() const { return mWords; }
    QLineEdit* GetTimeCell() const { return mTime; }
    QComboBox* GetPagesPopUp() const { return mPagesPeriod; }
    QComboBox* GetWordsPopUp() const { return mWordsPeriod; }
    // The time goal's period.
    QComboBox* GetTimePopUp() const { return mTimePeriod; }
    // The time goal's unit.
    QComboBox* GetTimeFrequencyPopUp() const { return mTimeUnit; }

private:
    void MarkEdited();

    QLabel* mPrompt;
    QLineEdit* mPages;
    QLineEdit* mWords;
    QLineEdit* mTime;
    QComboBox* mPagesPeriod;
    QComboBox* mWordsPeriod;
    QComboBox* mTimePeriod;
    QComboBox* mTimeUnit;
};
