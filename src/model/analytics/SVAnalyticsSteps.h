#pragma once

class SVScrivoraApp;

namespace sv::analytics {

// The session's analytics step: after the first run's questions (consent among them) the
// service starts and is enabled or disabled from "OptIn", before "App Session Started".
void AddAnalyticsSteps(SVScrivoraApp& app);
// At the program's termination: the counters shut down (exporting once more while enabled);
// the queue waits in events.db for the next run.
void TerminateAnalytics();

} // namespace sv::analytics
