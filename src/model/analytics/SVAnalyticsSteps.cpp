/*
 * Hooks analytics into the session: a step placed ahead of the session-started step starts the
 * service and then applies the consent, and termination shuts the telemetry down if an instance
 * exists.
 */
#include "model/analytics/SVAnalyticsSteps.h"

#include "core/services/app/SVAppPrefs.h"
#include "model/analytics/SVAnalytics.h"
#include "model/app/SVScrivoraApp.h"

namespace {

constexpr char kStepAnalytics[] = "analytics";

} // namespace

void sv::analytics::AddAnalyticsSteps(SVScrivoraApp& app) {
    app.GetSessionStartSteps().InsertBefore(SVScrivoraApp::kStepSessionStarted, {kStepAnalytics, false, [] {
        const SVAnalytics::Holder& analytics = SVAnalytics::GetInstance();
        if (!analytics)
            return;
        analytics->Start();
        // Missing preferences count as no consent, so the service is then disabled.
        const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
        if (prefs && prefs->GetOptIn())
            analytics->Enable();
        else
            analytics->Disable();
    }});
}

void sv::analytics::TerminateAnalytics() {
    if (SVAnalytics* analytics = SVAnalytics::GetExisting())
        analytics->ShutdownTelemetry();
}
