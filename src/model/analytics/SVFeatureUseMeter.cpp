/*
 * Counts feature uses in a map and posts the running totals as OTLP JSON from its own thread. Add,
 * the exporter and the stop calls share the counts and the three flags under mMutex; the resource,
 * address, interval and start time stay fixed after construction and need no lock. The thread
 * sleeps on mWake between exports. RequestStop ends it without a last export, Flush with one, and
 * whichever comes first decides.
 */
#include "model/analytics/SVFeatureUseMeter.h"

#include "core/services/net/SVIORequest.h"
#include "model/analytics/SVAnalyticsUpload.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <vector>

namespace {

// Cumulative temporality in OTLP.
constexpr int kCumulative = 2;
constexpr std::chrono::milliseconds kExportConnectLimit{10000};
constexpr std::chrono::milliseconds kExportLimit{30000};

// OTLP timestamps count from 1970, so this takes the system clock; a steady clock has no such
// origin.
std::uint64_t NowNanos() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void WriteText(Writer& writer, const std::string& text) {
    // The length is passed along, so a text holding a zero character is written in full.
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Writes one OTLP attribute, for example {"key":"os.name","value":{"stringValue":"Linux"}}.
void WriteAttribute(Writer& writer, const std::string& key, const std::string& value) {
    writer.StartObject();
    writer.Key("key");
    WriteText(writer, key);
    writer.Key("value");
    writer.StartObject();
    writer.Key("stringValue");
    WriteText(writer, value);
    writer.EndObject();
    writer.EndObject();
}

} // namespace

SVFeatureUseMeter::SVFeatureUseMeter(Resource resource, std::string exportURL, std::chrono::milliseconds interval)
    : mResource(std::move(resource)), mExportURL(std::move(exportURL)), mInterval(interval), mStartNanos(NowNanos()) {
    if (!mExportURL.empty()) {
        // Set before the thread exists; set afterwards, it could overwrite the true that an
        // exporter ending early had stored.
        mStopped = false;
        mThread = std::thread([this] { Run(); });
    }
}

SVFeatureUseMeter::~SVFeatureUseMeter() {
    RequestStop();
    // Destroying a thread that is still joinable would end the program. After Flush it is joined
    // already and this is skipped.
    if (mThread.joinable())
        mThread.join();
}

void SVFeatureUseMeter::Add(const Attributes& attributes) {
    std::lock_guard<std::mutex> lock(mMutex);
    // A new set of attributes starts at 0 and becomes 1. The map orders its keys, so the order in
    // which a caller adds attributes does not split a count.
    ++mCounts[attributes];
}

std::map<SVFeatureUseMeter::Attributes, std::uint64_t> SVFeatureUseMeter::GetCounts() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mCounts;
}

void SVFeatureUseMeter::RequestStop() {
    {
        // Changing the flag under the lock keeps the wake-up from falling between the exporter's
        // test of mStop and its sleep, where it would be missed until the interval ends.
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
}

bool SVFeatureUseMeter::IsStopped() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mStopped;
}

void SVFeatureUseMeter::Flush() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // After RequestStop the last export is not asked for, and this call only waits. Both flags
        // change under one lock, so the exporter cannot see the stop without the flush.
        if (!mStop)
            mFlush = true;
        mStop = true;
    }
    mWake.notify_all();
    if (mThread.joinable())
        mThread.join();
}

void SVFeatureUseMeter::Run() {
    try {
        std::unique_lock<std::mutex> lock(mMutex);
        while (!mStop) {
            // True means a stop was requested; false means the interval passed and an export is
            // due. The predicate sends spurious wake-ups back to sleep.
            if (mWake.wait_for(lock, mInterval, [this] { return mStop; }))
                break;
            // Export takes mMutex again through GetCounts, so holding it here would deadlock.
            // Releasing it also lets Add go on counting during the request.
            lock.unlock();
            Export();
            lock.lock();
        }
        const bool flush = mFlush;
        lock.unlock();
        if (flush)
            Export();
    } catch (...) {
        // Counts that cannot be exported are lost; nothing leaves this thread.
    }
    // The lock taken inside the try is released by now, even after an exception, so mMutex can be
    // locked again and every way out reports the end.
    std::lock_guard<std::mutex> lock(mMutex);
    mStopped = true;
}

void SVFeatureUseMeter::Export() {
    std::string body = MakeExportBody(NowNanos());
    if (body.empty())
        return;
    // The answer is not looked at: the totals are cumulative, so the next successful export makes
    // up for a lost one.
    SVIORequest(0).Post(sv::analytics::MakeJsonPost(mExportURL, std::move(body), kExportConnectLimit, kExportLimit));
}

std::string SVFeatureUseMeter::MakeExportBody(std::uint64_t timeNanos) const {
    // Works on a copy, so the lock is not held while the JSON is written.
    const std::map<Attributes, std::uint64_t> counts = GetCounts();
    if (counts.empty())
        return {};
    // 64-bit integers travel as decimal strings in OTLP JSON, hence the texts here and for "asInt"
    // below.
    const std::string start = std::to_string(mStartNanos);
    const std::string time = std::to_string(timeNanos);
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("resourceMetrics");
    writer.StartArray();
    writer.StartObject();
    writer.Key("resource");
    writer.StartObject();
    writer.Key("attributes");
    writer.StartArray();
    WriteAttribute(writer, "service.name", "sv-desktop");
    WriteAttribute(writer, "os.name", "Linux");
    WriteAttribute(writer, "service.version", mResource.serviceVersion);
    WriteAttribute(writer, "deployment.environment", "prod");
    WriteAttribute(writer, "user.id", mResource.userId);
    writer.EndArray();
    writer.EndObject();
    writer.Key("scopeMetrics");
    writer.StartArray();
    writer.StartObject();
    writer.Key("scope");
    writer.StartObject();
    writer.Key("name");
    writer.String(kMeterName);
    writer.Key("version");
    writer.String(kMeterVersion);
    writer.EndObject();
    writer.Key("metrics");
    writer.StartArray();
    writer.StartObject();
    writer.Key("name");
    writer.String(kCounterName);
    writer.Key("description");
    writer.String(kCounterDescription);
    writer.Key("unit");
    writer.String(kCounterUnit);
    writer.Key("sum");
    writer.StartObject();
    // Each point carries the total since the start time: after 3 uses and then 2 more, the exports
    // say 3 and 5, not 3 and 2. Clearing mCounts between exports would break this.
    writer.Key("aggregationTemporality");
    writer.Int(kCumulative);
    writer.Key("isMonotonic");
    writer.Bool(true);
    writer.Key("dataPoints");
    writer.StartArray();
    for (const auto& [attributes, count] : counts) {
        writer.StartObject();
        writer.Key("attributes");
        writer.StartArray();
        for (const auto& [key, value] : attributes)
            WriteAttribute(writer, key, value);
        writer.EndArray();
        writer.Key("startTimeUnixNano");
        WriteText(writer, start);
        writer.Key("timeUnixNano");
        WriteText(writer, time);
        writer.Key("asInt");
        WriteText(writer, std::to_string(count));
        writer.EndObject();
    }
    // The closing calls mirror the opening ones from the inside out: data points, sum, metric,
    // metrics, scope entry, scopeMetrics, resource entry, resourceMetrics, root. A new member must
    // go in before its own object closes.
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
    writer.EndArray();
    writer.EndObject();
    writer.EndArray();
    writer.EndObject();
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
