#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SCPersona;

// A page of the onboarding window: its scene title, its step text and its Skip, Back and Next
// buttons (as far as the page has them) over the persona, which the page reads before it shows
// (ViewWillAppear) and writes back as the writer changes its controls. Next runs the page's own
// save step, then moves on; Back likewise; Skip ends the flow. Return acts on the focused button.
// The page's title is its accessible name and the window's title.
class SCOnboardingPersonaViewController : public QWidget {
    Q_OBJECT
public:
    struct Buttons {
        bool skip = true;
        bool back = true;
    };
    SCOnboardingPersonaViewController(SCPersona& persona, const QString& sceneName, const QString& title,
                                      Buttons buttons);

    // Reads the persona's values into the controls, then names the page.
    virtual void ViewWillAppear();
    virtual void ProcessNextCommand() {}
    virtual void ProcessBackCommand() {}

    void NextPressed();
    void BackPressed();
    void SkipPressed();

    SCPersona& GetPersona() const { return mPersona; }
    QLabel* GetSceneTitle() const { return mSceneTitle; }
    QLabel* GetStepText() const { return mStepText; }
    QPushButton* GetSkipButton() const { return mSkip; }
    QPushButton* GetBackButton() const { return mBack; }
    QPushButton* GetNextButton() const { return mNext; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Return on a focused button that is none of the three; true when the page acted.
    virtual bool ReturnOnButton(QAbstractButton& button);
    void SetStepText(int step);
    // Where the page puts its controls, between the title and the buttons.
    QVBoxLayout* GetContent() const { return mContent; }

private:
    SCPersona& mPersona;
    QLabel* mSceneTitle;
    QLabel* mStepText;
    QVBoxLayout* mContent;
    QPushButton* mSkip = nullptr;
    QPushButton* mBack = nullptr;
    QPushButton* mNext;
};

namespace sv::onboarding {
// The page of a step (0 experience, 1 theme, 2 goals, 3 how to begin), owned by the caller.
SCOnboardingPersonaViewController* MakePersonaPage(int step, SCPersona& persona);
} // namespace sv::onboarding
