#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// The meter of feature uses: one cumulative, monotonic unsigned counter "feature.usage" (unit
// "1") with a count per set of attributes, exported by a thread of its own at an interval as
// OTLP/HTTP JSON to the collector's "v1/metrics". Counting may come from any thread; the
// exporter's request and its answer stay on its thread, and nothing it meets escapes it.
class SVFeatureUseMeter {
public:
    using Attributes = std::map<std::string, std::string>;

    static constexpr char kMeterName[] = "scrivora";
    static constexpr char kMeterVersion[] = "1.0.0";
    static constexpr char kCounterName[] = "feature.usage";
    static constexpr char kCounterDescription[] = "Counts how many times a feature is used";
    static constexpr char kCounterUnit[] = "1";

    // The resource: service.name "sv-desktop", os.name "Linux", the program's version,
    // deployment.environment "prod" and user.id, the analytics id.
    struct Resource {
        std::string serviceVersion;
        std::string userId;
    };

    // Without an export address nothing is exported and no thread runs.
    SVFeatureUseMeter(Resource resource, std::string exportURL, std::chrono::milliseconds interval);
    // Stops the exporter without a last export and waits for it.
    ~SVFeatureUseMeter();
    SVFeatureUseMeter(const SVFeatureUseMeter&) = delete;
    SVFeatureUseMeter& operator=(const SVFeatureUseMeter&) = delete;

    // One use with these attributes.
    void Add(const Attributes& attributes);
    // The counts so far (cumulative), by attributes.
    std::map<Attributes, std::uint64_t> GetCounts() const;

    // Ends the exporter without waiting: no export starts after this call.
    void RequestStop();
    // Whether the exporter has ended (at once without one).
    bool IsStopped() const;
    // One last export of what was counted (when anything was), then the exporter ends; waits
    // for it, within the export's time limits.
    void Flush();

    // The OTLP JSON of the counts at a time (nanoseconds since 1970); empty without counts.
    std::string MakeExportBody(std::uint64_t timeNanos) const;

private:
    void Run();
    void Export();

    Resource mResource;
    std::string mExportURL;
    std::chrono::milliseconds mInterval;
    std::uint64_t mStartNanos;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::map<Attributes, std::uint64_t> mCounts;
    bool mStop = false;
    bool mFlush = false;
    bool mStopped = true;
    std::thread mThread;
};
