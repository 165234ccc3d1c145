#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class SVFeatureUseMeter;

// The switch of the feature-use counters. Initialize makes a meter (resource: the program's
// version and the analytics id as user.id) whose exporter posts to the collector base +
// "v1/metrics" every export interval, and installs it as the feature-use counter, so that
// CountFeatureUse counts; Shutdown removes it. A shut-down at the writer's withdrawal discards
// what was counted; only the shut-down at termination exports it once more. Main thread only.
class SVTelemetryProvider {
public:
    static constexpr std::chrono::milliseconds kDefaultExportInterval{60000};

    SVTelemetryProvider();
    ~SVTelemetryProvider();
    SVTelemetryProvider(const SVTelemetryProvider&) = delete;
    SVTelemetryProvider& operator=(const SVTelemetryProvider&) = delete;

    // Does nothing when initialised.
    void Initialize();
    // Does nothing when not initialised; with flush, one last export (at termination).
    void Shutdown(bool flush);
    bool IsInitialized() const { return mMeter != nullptr; }
    // The installed meter; null when not initialised.
    SVFeatureUseMeter* GetMeter() const { return mMeter.get(); }
    // Whether an exporter thread still runs (the installed meter's, or one that was shut down
    // while an export it had begun was under way).
    bool IsExporting();

    // The interval of the exporters made from now on (tests shorten it).
    static void SetExportInterval(std::chrono::milliseconds interval);

private:
    void ReapRetired();

    std::shared_ptr<SVFeatureUseMeter> mMeter;
    // Meters shut down without a flush whose exporter is still ending an export begun before.
    std::vector<std::shared_ptr<SVFeatureUseMeter>> mRetired;
};
