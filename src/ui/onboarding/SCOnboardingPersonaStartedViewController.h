#pragma once

#include "ui/onboarding/SCOnboardingPersonaViewController.h"

#include <array>

class QButtonGroup;
class QFrame;
class QRadioButton;

// Step 4: how to begin. Six boxes with their radio buttons, whose ids are the start actions (0
// the tutorial of the writer's format, 1 quick start, 2 what's new, 3 the template chooser, 4 the
// Plotwall, 5 an existing document); of the first three only the one that suits the writer shows
// (what's new for a writer experienced in both, quick start for one of the two, else the
// tutorial), and it is the default each time the page shows. Next finishes the flow.
class SCOnboardingPersonaStartedViewController : public SCOnboardingPersonaViewController {
    Q_OBJECT
public:
    explicit SCOnboardingPersonaStartedViewController(SCPersona& persona);

    void ViewWillAppear() override;
    void ProcessNextCommand() override;
    void SelectCommand(int action);
    // The box of a start action: 0 to 2 the one of the first three that shows.
    QFrame* GetBox(int action) const;
    QRadioButton* GetRadioButton(int action) const;
    QButtonGroup* GetButtons() const { return mGroup; }

protected:
    bool ReturnOnButton(QAbstractButton& button) override;

private:
    std::array<QFrame*, 6> mBoxes{};
    std::array<QRadioButton*, 6> mRadios{};
    QButtonGroup* mGroup;
};
