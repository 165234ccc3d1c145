#pragma once

#include "model/app/SVOnLaunchDialogController.h"

#include <memory>

class SCOnLaunchDialogViewController;
class SCRecentOpenedMgr;
class SCScrivoraApp;

// The launch window of the program: the recent scripts, a new script, another script through the
// open panel, the videos, the writing streak and the choice to reopen the last open files at
// launch instead. It is an ordinary window (not modal); it closes when a document opens or the
// new-document dialog shows. While the onboarding window is the active window it does not show.
class SCOnLaunchDialogController : public SVOnLaunchDialogController {
public:
    // The window that names itself the onboarding window.
    static constexpr char kOnboardingWindowName[] = "Onboarding";

    explicit SCOnLaunchDialogController(SCScrivoraApp& app);
    ~SCOnLaunchDialogController() override;

    void Show() override;
    void Close() override;
    // The window is the active window and shown.
    bool IsVisible() const override;
    // Records "WelcStart", then a new script from the default template takes a window.
    void StartNewScript() override;
    void OpenRecentScript(int index) override;
    bool OpenAnotherScript() override;
    bool IsOnboardingWindowKey() const;

    // The program's recent list; null when none lives.
    static SCRecentOpenedMgr* GetRecentScripts();
    SCOnLaunchDialogViewController& GetWindow() const { return *mWindow; }

private:
    SCScrivoraApp& mApp;
    std::unique_ptr<SCOnLaunchDialogViewController> mWindow;
};

namespace sv::ui {
// Shows the program's one launch window, made on the first call and kept until released.
void ShowOnLaunchDialog(SCScrivoraApp& app);
// The launch window's controller; null before the first show or after the release.
SCOnLaunchDialogController* GetOnLaunchDialog();
// Destroys the launch window (before the Qt application goes).
void ReleaseOnLaunchDialog();
} // namespace sv::ui
