#pragma once

#include "ui/onboarding/SCOnboardingPersonaViewController.h"

class QCheckBox;

// The writing assistant's offer: whether the writer's feedback on chat interactions may be used,
// with a learn-more link (an address of the settings). There is no writing assistant in this
// program, so no step of the flow shows this page; the box is off unless the writer allowed it.
class SCOnboardingPersonaWelcomeRorUVViewController : public SCOnboardingPersonaViewController {
    Q_OBJECT
public:
    static constexpr char kText[] =
        "By allowing your feedback on chat interactions to be utilized, you contribute to the ongoing improvement and "
        "refinement of response quality. This helps ensure that future conversations are more accurate, relevant, and "
        "tailored to your needs. Learn more";
    static constexpr char kLearnMoreKey[] = "AssistantFeedbackLearnMoreLink";

    explicit SCOnboardingPersonaWelcomeRorUVViewController(SCPersona& persona);

    void ViewWillAppear() override;
    void ProcessNextCommand() override;

    QLabel* GetByAllowingLabel() const { return mLabel; }
    QCheckBox* GetFeedbackCheckbox() const { return mFeedback; }

private:
    QLabel* mLabel;
    QCheckBox* mFeedback;
};
