#pragma once

#include "ui/onboarding/SCOnboardingPersonaViewController.h"

#include <array>

class QButtonGroup;
class QFrame;
class QRadioButton;

// Step 2: the colour theme. Four boxes (System, Day Mode, Night Mode, Midnight Mode), each with
// its radio button (ids 1 to 4: the theme is the id less 1); the chosen theme's box has a border
// in the selection colour. Return on a focused radio button chooses its theme and stays on the
// page. Next marks the theme as chosen.
class SCOnboardingPersonaThemeViewController : public SCOnboardingPersonaViewController {
    Q_OBJECT
public:
    static constexpr int kBorderWidth = 3;

    explicit SCOnboardingPersonaThemeViewController(SCPersona& persona);

    void ViewWillAppear() override;
    void ProcessNextCommand() override;
    // The radio buttons' action: the sender's id less 1 becomes the theme.
    void SetSelectedTheme(int id);
    void SelectThemeRadioButton(int theme);
    // The box of a theme; null for another index.
    QFrame* GetBox(int theme) const;
    QRadioButton* GetRadioButton(int theme) const;
    QButtonGroup* GetButtons() const { return mGroup; }

protected:
    bool ReturnOnButton(QAbstractButton& button) override;

private:
    void SetBorder(int theme, bool on);

    std::array<QFrame*, 4> mBoxes{};
    std::array<QRadioButton*, 4> mRadios{};
    QButtonGroup* mGroup;
};
