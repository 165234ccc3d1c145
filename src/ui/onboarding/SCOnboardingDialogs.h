#pragma once

#include "model/app/SVScrivoraDialogInterface.h"

class SVScrivoraApp;

// The application dialogs of the onboarding: the agreement (kind 0) and What's New (kind 1), the
// first-run order and the persona of the process.
namespace sv::onboarding {

// The agreement's dialog object: Show runs the agreement while it has not been accepted; it is
// never reported visible.
class SCEULADialog : public SVScrivoraDialogInterface {
public:
    void Show() override;
    void Close() override {}
    bool IsVisible() const override { return false; }
};

// What's New's dialog object over the process's one window.
class SCWhatsNewDialog : public SVScrivoraDialogInterface {
public:
    void Show() override;
    void Close() override;
    bool IsVisible() const override;
};

// Registers the makers of kinds 0 and 1 with the dialog factory and the persona's factory.
void RegisterOnboardingDialogs();
// The launch's first action: the agreement (kind 0); false when the writer did not agree, and
// the program then quits.
bool PresentAgreement();
// On a first run, before "First Run" is cleared at the session's start: the consent dialog
// (kind 4, when its layer registered one), What's New (kind 1), then the onboarding flow of a
// persona that lives on until ReleaseOnboarding.
void AddFirstRunSteps(SVScrivoraApp& app);
// Lets the windows go (before the Qt application goes).
void ReleaseOnboarding();

} // namespace sv::onboarding
