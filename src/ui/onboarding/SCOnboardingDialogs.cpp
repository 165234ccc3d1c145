/*
 * Connects the onboarding windows to the application's dialog factory and launch steps. The dialog
 * objects hold no window of their own: they forward to the agreement's static entry and to the
 * shared What's New window. RegisterOnboardingDialogs has to come before PresentAgreement and
 * before the first-run step runs, because both reach the dialogs by kind through the factory. The
 * persona made in the first-run step is held here until ReleaseOnboarding.
 */
#include "ui/onboarding/SCOnboardingDialogs.h"

#include "core/services/app/SVAppPrefs.h"
#include "model/app/SVScrivoraApp.h"
#include "model/dialogs/SVScrivoraDialogFactory.h"
#include "model/onboarding/SVPersonaFactory.h"
#include "ui/onboarding/SCEulaDialogController.h"
#include "ui/onboarding/SCPersona.h"
#include "ui/onboarding/SCScrivoraWhatsNewDialog.h"

#include <memory>

namespace {

constexpr char kStepFirstRunDialogs[] = "first-run dialogs";

class SCPersonaFactory : public SVPersonaFactory {
public:
    std::unique_ptr<SVPersona> CreatePersona() override { return std::make_unique<SCPersona>(); }
};

// The persona the first run made, kept for the rest of the process.
std::unique_ptr<SVPersona>& KeptPersona() {
    static std::unique_ptr<SVPersona> persona;
    return persona;
}

SVScrivoraDialogFactory* Factory() { return SVScrivoraDialogFactory::GetInstance().get(); }

} // namespace

void sv::onboarding::SCEULADialog::Show() { SCEulaDialogController::PresentEULA(); }

void sv::onboarding::SCWhatsNewDialog::Show() { SCScrivoraWhatsNewDialog::Shared().ShowModal(); }

void sv::onboarding::SCWhatsNewDialog::Close() {
    if (SCScrivoraWhatsNewDialog* window = SCScrivoraWhatsNewDialog::GetExisting())
        window->close();
}

bool sv::onboarding::SCWhatsNewDialog::IsVisible() const {
    const SCScrivoraWhatsNewDialog* window = SCScrivoraWhatsNewDialog::GetExisting();
    return window && window->isVisible();
}

void sv::onboarding::RegisterOnboardingDialogs() {
    SVScrivoraDialogFactory::RegisterMaker(SVScrivoraDialogKind::kEULA, [] { return std::make_unique<SCEULADialog>(); });
    SVScrivoraDialogFactory::RegisterMaker(SVScrivoraDialogKind::kWhatsNew,
                                           [] { return std::make_unique<SCWhatsNewDialog>(); });
    SVPersonaFactory::GetInstance(std::make_unique<SCPersonaFactory>());
}

bool sv::onboarding::PresentAgreement() {
    if (SVScrivoraDialogFactory* factory = Factory())
        factory->ShowDialog(SVScrivoraDialogKind::kEULA);
    // The answer comes from the stored agreement, not from the dialog's result, so a writer who
    // agreed at an earlier launch passes without seeing the window, and a closed window counts as
    // no.
    return SCEulaDialogController::IsAgreed();
}

void sv::onboarding::AddFirstRunSteps(SVScrivoraApp& app) {
    app.GetSessionStartSteps().InsertBefore(SVScrivoraApp::kStepFirstRun, {kStepFirstRunDialogs, false, [] {
        // Looked up when the step runs, not when it is added; without preferences the run does not
        // count as a first run.
        SVAppPrefs* prefs = SVAppPrefs::GetInstance().get();
        if (!prefs || !prefs->IsFirstRun())
            return;
        if (SVScrivoraDialogFactory* factory = Factory()) {
            factory->ShowDialog(SVScrivoraDialogKind::kOptedIn);
            factory->ShowDialog(SVScrivoraDialogKind::kWhatsNew);
        }
        // The persona is stored before it runs, so it outlives this step; when the factory makes
        // none, nothing runs.
        if (const SVPersonaFactory::Holder& personas = SVPersonaFactory::GetInstance())
            if ((KeptPersona() = personas->CreatePersona()))
                KeptPersona()->Run();
    }});
}

void sv::onboarding::ReleaseOnboarding() {
    KeptPersona().reset();
    SCScrivoraWhatsNewDialog::Release();
}
