/*
 * Turns observed notifications into events, keeps them in a queue in memory with a row for each in
 * the local store, and sends them in batches from a periodic tick. New events pass through
 * CompleteEvent, which gives them the time that serves as their row key, and Append, which gives
 * them an identity for this run. TakeAction builds a batch and hands it to the uploader, and
 * UploadAnswered later drops the accepted events or sets a wait. Start has to come first for
 * notifications, store and timer, and Enable before anything is queued or sent.
 */
#include "model/analytics/SVAnalytics.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/net/SVJson.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "model/analytics/SVAnalyticsDatabaseMgr.h"
#include "model/analytics/SVAnalyticsSettings.h"
#include "model/analytics/SVAnalyticsUpload.h"
#include "model/analytics/SVTelemetryProvider.h"
#include "model/app/SVScrivoraApp.h"
#include "model/onboarding/SVPersona.h"

#include <algorithm>
#include <charconv>
#include <vector>

using namespace sv::analytics;

namespace {

std::int64_t SystemMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Taken when the program's static data is set up: the session of every event of this run.
const std::int64_t kSessionStart = SystemMs();

// The whole text must be a number: an empty text, "12a" or a value too large for 64 bits gives 0.
// EnforceLimits therefore treats an event with an unreadable time as too old.
std::int64_t ParseInteger(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The stored onboarding answers, read as the onboarding flow keeps them.
class SVStoredAnswers : public SVPersona {
public:
    // Just the stored answers are read through this class, so there is no flow to run.
    void Run() override {}
};

std::string ObjectText(std::initializer_list<std::pair<std::string, std::string>> members) {
    SVJson json;
    for (const auto& [name, value] : members)
        json.AddMember(name, SVJson::kString, value);
    return json.ToString();
}

} // namespace

// The uploader exists from construction on, so SetUploadLimits and IsUploading need no null check,
// even before Start.
SVAnalytics::SVAnalytics() : mUploader(std::make_unique<SVAnalyticsUploader>()) {}

// The callback given to the uploader captures this object, so timer and uploader are released
// here, while the queue and the store still exist.
SVAnalytics::~SVAnalytics() {
    if (mRegistered)
        SVNotificationCenter::GetInstance().RemoveObserver(this, {});
    mInvoker.reset();
    mUploader.reset();
    // The program shuts the counters down at its termination (ShutdownTelemetry); a service
    // replaced while it runs removes them here.
    if (mTelemetry)
        mTelemetry->Shutdown(false);
    mTelemetry.reset();
}

std::string SVAnalytics::GetSessionId() { return std::to_string(kSessionStart); }

std::string SVAnalytics::GetVersionText() {
    const SVScrivoraApp* app = SVScrivoraApp::Get();
    return app ? app->GetVersionString() + " Build " + SVScrivoraApp::kBuildNumber : std::string();
}

void SVAnalytics::SetClock(Clock clock) { mClock = std::move(clock); }

// Events already queued are not copied into the new store; it receives the changes made from now
// on.
void SVAnalytics::SetLocalStore(std::unique_ptr<SVLocalStoreImp> store) { mStore = std::move(store); }

void SVAnalytics::SetUploadLimits(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    mUploader->SetLimits(connect, total);
}

bool SVAnalytics::IsUploading() const { return mUploader->IsBusy(); }

std::int64_t SVAnalytics::NowMs() const { return mClock ? mClock() : SystemMs(); }

// The events are read before Initialize, which may upgrade the file or close it on failure, so
// they are in memory either way. The store is then kept before EnforceLimits runs, because
// DropEntry deletes the rows through it.
void SVAnalytics::Start() {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.AddObserver(this, kOnboardingChanged);
    center.AddObserver(this, kWritingActivity);
    mRegistered = true;

    auto store = std::make_unique<SVAnalyticsDatabaseMgr>();
    std::vector<SVAnalyticsEvent> stored;
    store->LoadEvents(stored);
    store->Initialize();
    mStore = std::move(store);
    // Goes round QueueEvent, which needs consent and would insert rows that are already there.
    // Completing the events also raises mLastNow to the latest loaded time, so new events get
    // later keys.
    for (SVAnalyticsEvent& event : stored)
        Append(CompleteEvent(event));
    EnforceLimits();

    mInvoker.reset();
    if (const SVPeriodicActionFactory::Holder& factory = SVPeriodicActionFactory::GetInstance())
        mInvoker = factory->CreateRepeatingInvoker(this, kUploadRate);
}

// The identity is ensured before events are let in, since CompleteEvent copies the analytics id
// into them. After a Disable the same telemetry provider is initialized again.
void SVAnalytics::Enable() {
    EnsureAnalyticsIdentity();
    mEnabled = true;
    if (!mTelemetry)
        mTelemetry = std::make_unique<SVTelemetryProvider>();
    mTelemetry->Initialize();
}

void SVAnalytics::Disable() {
    mEnabled = false;
    // What was counted is dropped unsent, and what was waiting goes with the analytics id.
    if (mTelemetry)
        mTelemetry->Shutdown(false);
    PurgeQueue();
    DeleteAnalyticsIdentity();
    mRefusals = 0;
    mNextUploadMs = 0;
}

// Clearing mInFlight as well means that the answer to an upload still running finds no identities
// and removes nothing. mNextIdentity is not reset, so later events cannot be mistaken for purged
// ones.
void SVAnalytics::PurgeQueue() {
    mQueue.clear();
    mInFlight.clear();
    if (mStore)
        mStore->DeleteAllEvents();
}

// Passes on the current consent, where Disable and the destructor pass false.
void SVAnalytics::ShutdownTelemetry() {
    if (mTelemetry)
        mTelemetry->Shutdown(mEnabled);
}

// Fields already present are kept, because emplace does not overwrite: an event loaded from the
// store keeps the session and version it was recorded with.
SVAnalyticsEvent SVAnalytics::CompleteEvent(const SVAnalyticsEvent& event) {
    SVAnalyticsEvent copy = event;
    std::int64_t now = 0;
    if (const auto found = copy.find(kNow); found != copy.end())
        now = ParseInteger(found->second);
    else {
        now = NowMs();
        copy.emplace(kNow, std::to_string(now));
    }
    // Two events of one millisecond would share a row: a new event's time moves on by 1 ms
    // past every time already queued.
    if (now <= mLastNow && event.find(kNow) == event.end()) {
        now = mLastNow + 1;
        copy[kNow] = std::to_string(now);
    }
    mLastNow = std::max(mLastNow, now);
    const std::string device = GetAnalyticsId();
    copy.emplace(kUser, std::string());
    copy.emplace(kHardware, device);
    copy.emplace(kSessionId, GetSessionId());
    copy.emplace(kVersion, GetVersionText());
    return copy;
}

void SVAnalytics::Append(SVAnalyticsEvent event) {
    mQueue.push_back({std::move(event), false, mNextIdentity++});
}

// The row is deleted first, since the store finds it by the time in the entry's event. The
// iterator is invalid afterwards.
void SVAnalytics::DropEntry(SVAnalyticsQueue::iterator entry) {
    if (mStore)
        mStore->DeleteEvent(entry->event);
    mInFlight.erase(entry->identity);
    mQueue.erase(entry);
}

// Age goes first, then the count, so that expired events do not push out recent ones. An event
// exactly 30 days old stays.
void SVAnalytics::EnforceLimits() {
    const std::int64_t oldest = NowMs() - kMaxEventAgeSeconds * 1000;
    for (auto entry = mQueue.begin(); entry != mQueue.end();) {
        // Taken before the drop, which invalidates the current entry.
        const auto next = std::next(entry);
        if (ParseInteger(FieldOf(entry->event, kNow)) < oldest)
            DropEntry(entry);
        entry = next;
    }
    while (mQueue.size() > kMaxQueuedEvents)
        DropEntry(mQueue.begin());
}

void SVAnalytics::QueueEvent(const SVAnalyticsEvent& event) {
    if (!mEnabled)
        return;
    // Makes room before appending: at 10,000 queued events the front one goes and the new one
    // brings the count back to 10,000.
    while (mQueue.size() >= kMaxQueuedEvents)
        DropEntry(mQueue.begin());
    Append(CompleteEvent(event));
    if (mStore)
        mStore->InsertEvent(mQueue.back().event);
}

// Changes the queued event and its row together. The row is found by the event's time, which
// UpdateField refuses to change.
void SVAnalytics::SetEventField(SVAnalyticsQueueEntry& entry, const std::string& field, const std::string& value) {
    entry.event[field] = value;
    if (mStore)
        mStore->UpdateField(entry.event, field, value);
}

void SVAnalytics::Notify(const SVNotification& notification) {
    if (!mEnabled)
        return;
    const std::string name = notification.GetName();
    const std::string category = notification.GetSender() ? notification.GetSender()->GetName() : std::string();
    if (name == kWritingActivity)
        NoteWritingActivity(notification, category);
    else if (name == kOnboardingChanged)
        NoteOnboardingAnswer(notification, category);
}

// A later message with the same non-empty event id replaces the properties of the queued event
// instead of adding another one. Messages with an empty id each become an event of their own.
void SVAnalytics::NoteWritingActivity(const SVNotification& notification, const std::string& category) {
    const auto* message = dynamic_cast<const SVAnalyticsMessage*>(notification.GetMessage());
    if (!message)
        return;
    // The document is named only by a keyed hash of its identity.
    SVJson properties;
    properties.AddMember(kDocumentId, SVJson::kString, HashIdentifier(message->GetDocumentID()));
    properties.AddMember(message->GetPropertyName(), SVJson::kString, message->GetPropertyValue());
    const std::string text = properties.ToString();
    const std::string& eventId = message->GetEventID();
    if (!eventId.empty())
        for (SVAnalyticsQueueEntry& entry : mQueue)
            if (FieldOf(entry.event, kName) == kWritingActivity && FieldOf(entry.event, kEventId) == eventId) {
                SetEventField(entry, kProperties, text);
                return;
            }
    SVAnalyticsEvent event{{kCategory, category}, {kName, kWritingActivity}, {kEventId, eventId}, {kProperties, text}};
    // Traits are nested objects here, of the form {"$add": {"Documents Created": 1}}.
    if (message->GetPropertyName() == kNewDocumentCreated) {
        SVJson added;
        added.AddMember(kDocumentsCreated, SVJson::kInt, 1);
        SVJson traits;
        traits.AddMember(kAdd, SVJson::kObject, added.ToString());
        event.emplace(kTraits, traits.ToString());
    }
    QueueEvent(event);
}

// Merges the answer into the first queued identify event, so several answers given before an
// upload travel together. Just when none is queued are a change event and a new identify event
// added.
void SVAnalytics::NoteOnboardingAnswer(const SVNotification& notification, const std::string& category) {
    const auto* message = dynamic_cast<const SVOnboardingMessage*>(notification.GetMessage());
    if (!message)
        return;
    const std::string& key = message->GetPropertyName();
    const std::string& value = message->GetPropertyValue();
    for (SVAnalyticsQueueEntry& entry : mQueue) {
        if (FieldOf(entry.event, kName) != kIdentify)
            continue;
        // Traits that hold no readable value are replaced by an empty object, so the answer is
        // still recorded.
        SVJson traits(FieldOf(entry.event, kTraits));
        if (!traits.HasValue())
            traits = SVJson();
        if (traits.HasMember(key))
            traits.SetValue(key, SVJson::kString, value);
        else
            traits.AddMember(key, SVJson::kString, value);
        SetEventField(entry, kTraits, traits.ToString());
        return;
    }
    QueueEvent({{kCategory, category}, {kName, kOnboardingChanged}});
    QueueEvent({{kCategory, category}, {kName, kIdentify}, {kTraits, ObjectText({{key, value}})}});
}

// Both times are cut to whole seconds and the comparison is strict: an experience event queued at
// second 1,000,000 is first ready at second 1,086,401. Other events are ready at once.
bool SVAnalytics::IsReadyToSend(const SVAnalyticsEvent& event) const {
    if (FieldOf(event, kName) != kOnboardingExperience)
        return true;
    return ParseInteger(FieldOf(event, kNow)) / 1000 + kExperienceDelaySeconds < NowMs() / 1000;
}

// An empty queue ends the tick before the daily events are considered. Otherwise they are queued
// after the batch is built, so they wait for a later tick.
void SVAnalytics::TakeAction() {
    if (mQueue.empty())
        return;
    if (mEnabled && !mUploader->IsBusy() && NowMs() >= mNextUploadMs) {
        SVJson batch;
        std::vector<std::uint64_t> taken;
        for (SVAnalyticsQueueEntry& entry : mQueue) {
            // Events not yet due are passed over without counting towards the batch size, so a
            // waiting one does not hold up those behind it.
            if (!IsReadyToSend(entry.event))
                continue;
            if (taken.size() == kBatchSize)
                break;
            AppendEventObject(batch, entry.event);
            entry.batched = true;
            taken.push_back(entry.identity);
        }
        // The uploader's answer says just yes or no, so the identities are recorded here for
        // UploadAnswered. A batch that was not handed over leaves its events for a later tick.
        if (!taken.empty() && Upload(batch.ToString()))
            mInFlight.insert(taken.begin(), taken.end());
    }
    QueueDailyEvents();
}

// The queued experience event doubles as the marker: while it waits out its day no second pair is
// added. The identify event beside it has no such delay.
void SVAnalytics::QueueDailyEvents() {
    if (!mEnabled)
        return;
    const bool queued = std::any_of(mQueue.begin(), mQueue.end(), [](const SVAnalyticsQueueEntry& entry) {
        return FieldOf(entry.event, kName) == kOnboardingExperience;
    });
    if (queued)
        return;
    const SVStoredAnswers answers;
    const std::string traits =
        ObjectText({{SVPersona::kProductExperienceKey, SVPersona::GetExperienceLabel(answers.GetProductExperience())},
                    {SVPersona::kWritingFormatKey, SVPersona::GetFormatLabel(answers.GetWritingFormat())},
                    {SVPersona::kWritingExperienceKey, SVPersona::GetExperienceLabel(answers.GetWritingExperience())}});
    QueueEvent({{kName, kOnboardingExperience}});
    QueueEvent({{kCategory, std::string()}, {kName, kIdentify}, {kTraits, traits}});
}

// Repeats the conditions of TakeAction because it can also be called directly.
bool SVAnalytics::Upload(const std::string& batch) {
    if (!mEnabled || mUploader->IsBusy() || NowMs() < mNextUploadMs)
        return false;
    const std::string body = MakeRequestBody(GetApiKey(), batch);
    if (body.empty())
        return false;
    return mUploader->Post(GetEndpoint(), body, [this](bool accepted) { UploadAnswered(accepted); });
}

// The set is emptied before the answer is handled, so the next batch starts afresh, and DropEntry
// can erase from mInFlight without touching the copy used below.
void SVAnalytics::UploadAnswered(bool accepted) {
    std::unordered_set<std::uint64_t> sent = std::exchange(mInFlight, {});
    if (!accepted) {
        // Each refusal doubles the wait before the next attempt (twice the tick at first), up to
        // a day.
        ++mRefusals;
        // The waits are 1200 s, 2400 s and so on up to 76,800 s at the seventh refusal; the eighth
        // would give 153,600 s and is cut to 86,400 s. Limiting the shift to 10 keeps the value
        // from overflowing however many refusals follow.
        const std::int64_t wait = std::min<std::int64_t>(
            kMaxBackOffSeconds, static_cast<std::int64_t>(600) << std::min(mRefusals, 10));
        mNextUploadMs = NowMs() + wait * 1000;
        return;
    }
    mRefusals = 0;
    mNextUploadMs = 0;
    for (auto entry = mQueue.begin(); entry != mQueue.end();) {
        const auto next = std::next(entry);
        // Matched by identity and not by position, since events may have been added or dropped
        // while the upload ran.
        if (sent.count(entry->identity))
            DropEntry(entry);
        entry = next;
    }
}
