#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/notify/SVObserver.h"
#include "model/analytics/SVAnalyticsEvent.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

class SVLocalStoreImp;
class SVTelemetryProvider;

namespace sv::analytics {
class SVAnalyticsUploader;
}

// The usage-analytics service. Only while the writer has agreed ("OptIn", off by default, the
// launch, the consent dialog and the preferences call Enable or Disable) does it turn "Writing
// Activity" and "Onboarding Preference Changed" messages into events, queue them (mirrored in
// events.db), send what is due every 600 s and count feature uses. Without consent nothing is
// queued, counted or sent, and withdrawing consent deletes what was waiting, in memory and in
// the file, drops the counts unsent and deletes the analytics id.
//
// Events carry the analytics id as "Hardware" ("User" stays empty: there are no accounts),
// the session ("SessionId", the start of the process in ms) and the version; a document is
// named only by an HMAC of its identity. No path, title, script text or name is ever put in.
//
// The upload runs on a worker, one at a time; its answer comes back on the main thread, where an
// accepted batch's events are removed by their identities. A refused batch waits twice as long
// each time (from 1200 s up to a day). The queue keeps at most 10,000 events of the last 30 days.
// Main thread only.
class SVAnalytics : public SVAbstractSingleton<SVAnalytics>, public SVObserver, public SVPeriodicAction {
public:
    static constexpr char kWritingActivity[] = "Writing Activity";
    static constexpr char kOnboardingChanged[] = "Onboarding Preference Changed";
    static constexpr char kIdentify[] = "$identify";
    static constexpr char kOnboardingExperience[] = "OnboardingExperience";
    static constexpr char kDocumentId[] = "DocumentId";
    static constexpr char kNewDocumentCreated[] = "New Document Created";
    static constexpr char kDocumentsCreated[] = "Documents Created";
    static constexpr char kAdd[] = "$add";

    static constexpr double kUploadRate = 1.0 / 600.0;
    static constexpr std::size_t kBatchSize = 100;
    static constexpr std::int64_t kExperienceDelaySeconds = 86400;
    static constexpr std::size_t kMaxQueuedEvents = 10000;
    static constexpr std::int64_t kMaxEventAgeSeconds = 30 * 86400;
    static constexpr std::int64_t kMaxBackOffSeconds = 86400;

    using Clock = std::function<std::int64_t()>; // milliseconds since 1970 (UTC)

    SVAnalytics();
    ~SVAnalytics() override;

    // Registers for the two messages, opens events.db and loads its events, and starts the
    // timer. Once per run.
    void Start();
    void Enable();
    void Disable();
    bool IsEnabled() const { return mEnabled; }

    void QueueEvent(const SVAnalyticsEvent& event);
    void SetEventField(SVAnalyticsQueueEntry& entry, const std::string& field, const std::string& value);
    // A copy with "Now" (unique among the queued events), "User", "Hardware", "SessionId" and
    // "SVVersion" added where missing.
    SVAnalyticsEvent CompleteEvent(const SVAnalyticsEvent& event);
    bool IsReadyToSend(const SVAnalyticsEvent& event) const;

    void Notify(const SVNotification& notification) override;
    void TakeAction() override;
    // Hands the batch to the worker; false when nothing was sent: disabled, no array in the
    // text, no valid key or endpoint, an upload in flight, or backing off.
    bool Upload(const std::string& batch);
    // Shuts the counters down at termination; the queue waits in events.db for the next run.
    void ShutdownTelemetry();

    const SVAnalyticsQueue& GetQueue() const { return mQueue; }
    SVTelemetryProvider* GetTelemetryProvider() const { return mTelemetry.get(); }
    bool IsUploading() const;
    // The store (null before Start) and the time source; tests replace both.
    SVLocalStoreImp* GetLocalStore() const { return mStore.get(); }
    void SetLocalStore(std::unique_ptr<SVLocalStoreImp> store);
    void SetClock(Clock clock);
    // The upload's time limits (tests shorten them).
    void SetUploadLimits(std::chrono::milliseconds connect, std::chrono::milliseconds total);

    // The session identifier: the start of the process in ms since 1970.
    static std::string GetSessionId();
    // The version text, "<version> Build <build>".
    static std::string GetVersionText();

private:
    std::int64_t NowMs() const;
    void Append(SVAnalyticsEvent event);
    void DropEntry(SVAnalyticsQueue::iterator entry);
    void EnforceLimits();
    void QueueDailyEvents();
    void NoteWritingActivity(const SVNotification& notification, const std::string& category);
    void NoteOnboardingAnswer(const SVNotification& notification, const std::string& category);
    void UploadAnswered(bool accepted);
    void PurgeQueue();

    std::unique_ptr<SVPeriodicActionInvoker> mInvoker;
    SVAnalyticsQueue mQueue;
    std::unique_ptr<SVLocalStoreImp> mStore;
    bool mEnabled = false;
    std::unique_ptr<SVTelemetryProvider> mTelemetry;
    std::unique_ptr<sv::analytics::SVAnalyticsUploader> mUploader;
    Clock mClock;
    bool mRegistered = false;
    std::int64_t mLastNow = 0;
    std::uint64_t mNextIdentity = 1;
    std::unordered_set<std::uint64_t> mInFlight;
    int mRefusals = 0;
    std::int64_t mNextUploadMs = 0;
};
