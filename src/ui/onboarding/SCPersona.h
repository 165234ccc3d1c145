#pragma once

#include "model/onboarding/SVPersona.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QStackedWidget;
class QWidget;
class SCOnboardingPersonaViewController;

// The onboarding flow's window: a modal window of 1100 by 760 ("Onboarding", no close button,
// on top of the other windows) whose stack shows one page at a time, in the order experience
// and format, colour theme, writing goals, how to begin. The pages read their values from the
// persona's fields before they show and write them back as the writer changes them.
//
// Skip (the base's Finish) ends the flow without its last page: the answers (all three 0 unless
// all three were given) and the theme are kept and the launch dialog is asked for. CompleteFlow,
// the last page's Next, closes the window, records the goals with the productivity manager,
// stores the answers and the assistant-feedback choice, applies the theme and starts what the
// writer chose. Main thread only.
class SCPersona : public SVPersona {
public:
    static constexpr char kWindowName[] = "Onboarding";
    static constexpr int kWindowWidth = 1100;
    static constexpr int kWindowHeight = 760;
    static constexpr int kStepCount = 4;
    // The scene identifiers of the steps, in order.
    static const std::vector<std::string>& GetStepNames();
    // The start actions of the last page.
    enum StartAction { kIdeaToScript = 0, kQuickStart = 1, kWhatsNew = 2, kTemplate = 3, kBrainstorm = 4, kOpenFile = 5 };
    // The seconds of a time-goal unit: 0 minutes, 1 hours; 0 for another unit.
    static int SecondsOfTimeUnit(std::int32_t unit);

    SCPersona();
    ~SCPersona() override;

    // Opens the window on the first page; returns when it has closed.
    void Run() override;
    void NextStep() override;
    void PreviousStep() override;
    // Shows the page of the step, or closes the window for a step outside 0 to 3.
    void ShowCurrentStep() override;
    // Follows the system's appearance: "Use System Mode" on, then night mode as the desktop's
    // colour scheme says (the XDG portal's "color-scheme"), else as the palette's lightness.
    void UseSystemAppearance() override;

    // The pages' Skip.
    void Skip() { Finish(); }
    // The last page's Next.
    void CompleteFlow();
    void SaveAnswers();
    // The goals of every positive value, keyed by type (1 pages, 0 words, 2 time in seconds), as
    // new goals from now; the map is handed over also when empty.
    void SaveGoals();

    // Whether the system's appearance is dark: the portal's answer when there is one, else a dark
    // palette.
    static bool IsSystemAppearanceDark();

    QDialog* GetWindow() const { return mWindow.get(); }
    SCOnboardingPersonaViewController* GetPage() const { return mPage; }

    bool mGoalsEdited = false;
    std::int32_t mPagesGoal = 0;
    std::int32_t mPagesFrequency = 0;
    std::int32_t mWordsGoal = 0;
    std::int32_t mWordsFrequency = 0;
    std::int32_t mTimeGoal = 0;
    std::int32_t mTimeFrequency = 0;
    std::int32_t mTimeUnit = 0;
    bool mAllowFeedback = false;
    std::int32_t mStartAction = 0;

protected:
    // The launch dialog of the dialog factory (not shown while there is none).
    bool ShowLaunchDialog() override;

private:
    void MakeWindow();
    void CloseWindow();
    void Start();

    std::unique_ptr<QDialog> mWindow;
    QStackedWidget* mStack = nullptr;
    SCOnboardingPersonaViewController* mPage = nullptr;
};
