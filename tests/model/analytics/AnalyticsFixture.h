#pragma once

// What the usage-analytics tests share: a private home (events.db in its data folder), fresh
// preferences, a manual main-thread queue, a fresh typing state and timers, a fresh analytics
// service on a clock the test moves, and loopback doubles of the analytics API and the telemetry
// collector named by the environment as the packager would name them.

#include "core/services/app/SVAppPrefs.h"
#include "model/analytics/SVAnalytics.h"
#include "model/analytics/SVAnalyticsDatabaseMgr.h"
#include "model/analytics/SVAnalyticsSettings.h"
#include "model/analytics/SVTelemetryProvider.h"
#include "support/runtime/LoopbackHttpServer.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/runtime/PumpMainUntil.h"
#include "support/scoped/SVScopedEnvironment.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTypingState.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace sv::analytics::test {

// An obviously fake key of the right form.
inline constexpr char kFakeKey[] = "0123456789abcdef0123456789abcdef";
// 2026-12-30 00:00 UTC.
inline constexpr std::int64_t kStartMs = 1798588800000;

inline std::string EventsPath() { return SVAnalyticsDatabaseMgr().GetPath(); }

class AnalyticsTest : public testing::Test {
protected:
    AnalyticsTest() {
        environment.Unset(kEndpointVariable);
        environment.Unset(kApiKeyVariable);
        environment.Unset(kCollectorVariable);
        SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
        SVAnalytics::GetInstance(std::make_unique<SVAnalytics>());
        Service().SetClock([this] { return now; });
    }
    ~AnalyticsTest() override {
        // The service goes (its worker joined) while the queue it answers through is there.
        SVAnalytics::GetInstance(std::make_unique<SVAnalytics>());
        SVTelemetryProvider::SetExportInterval(SVTelemetryProvider::kDefaultExportInterval);
    }

    static SVAnalytics& Service() { return *SVAnalytics::GetInstance(); }

    // The analytics API at the server, with the fake key.
    void UseApi(const LoopbackHttpServer& server) {
        environment.Set(kEndpointVariable, server.GetURL("/2/httpapi"));
        environment.Set(kApiKeyVariable, kFakeKey);
    }
    void UseCollector(const LoopbackHttpServer& server) { environment.Set(kCollectorVariable, server.GetURL("/")); }

    // Waits until the upload in flight has been answered on the main thread.
    bool AwaitUpload() {
        return PumpMainUntil(*mainThread, [] { return !Service().IsUploading(); }, std::chrono::seconds(20));
    }
    // One tick of the service's timer.
    void Tick() { ASSERT_EQ(timers->FireAction(&Service()), 1); }

    SVTempHome home;
    SVScopedPreferences preferences;
    SVScopedEnvironment environment;
    ScopedManualMainThreadQueue mainThread;
    // No key held and no modal loop, whatever an earlier test left: every tick runs.
    SVScopedTypingState typing;
    ScopedManualPeriodicActionFactory timers;
    std::int64_t now = kStartMs;
};

// The analytics API's answer: 200 with a JSON body.
inline HttpReply Accepting(const HttpExchange&) {
    return {200, "OK", {{"Content-Type", "application/json"}}, R"({"code":200})"};
}

} // namespace sv::analytics::test
