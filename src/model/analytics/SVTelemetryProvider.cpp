/*
 * Keeps one meter at a time in mMeter and joins it to the feature-use counter through a small
 * adapter that shares its ownership. Initialize builds the meter and installs the adapter;
 * Shutdown takes the adapter out first and then ends the meter, with or without a last export. A
 * meter still busy after a stop moves to mRetired, which is emptied of stopped meters by
 * Initialize and IsExporting.
 */
#include "model/analytics/SVTelemetryProvider.h"

#include "core/services/app/SVUsageEvents.h"
#include "model/analytics/SVAnalyticsSettings.h"
#include "model/analytics/SVFeatureUseMeter.h"
#include "model/app/SVScrivoraApp.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<std::int64_t>& ExportInterval() {
    static std::atomic<std::int64_t> interval{SVTelemetryProvider::kDefaultExportInterval.count()};
    return interval;
}

// The feature-use counter over a meter: the caller's attributes with "feature" set to the
// feature's name.
class SVMeterCounter : public SVFeatureUseCounter {
public:
    explicit SVMeterCounter(std::shared_ptr<SVFeatureUseMeter> meter) : mMeter(std::move(meter)) {}

    void Count(const std::string& feature, const std::map<std::string, std::string>& attributes) override {
        // The caller's map is const, so the name goes into a copy; a "feature" entry of the
        // caller's own is overwritten.
        SVFeatureUseMeter::Attributes copy = attributes;
        copy["feature"] = feature;
        mMeter->Add(copy);
    }

    const SVFeatureUseMeter* GetMeter() const { return mMeter.get(); }

private:
    std::shared_ptr<SVFeatureUseMeter> mMeter;
};

// Gives the same address whether or not the base ends in "/"; an empty base gives an empty address
// rather than a bare path.
std::string ExportAddress() {
    std::string base = sv::analytics::GetCollectorBase();
    if (base.empty())
        return {};
    if (base.back() != '/')
        base += '/';
    return base + "v1/" + "metrics";
}

std::string ProgramVersion() {
    const SVScrivoraApp* app = SVScrivoraApp::Get();
    return app ? app->GetVersionString() : std::string();
}

} // namespace

SVTelemetryProvider::SVTelemetryProvider() = default;

// Late in the exit the counter's own singleton may be gone already: the exporter is only told to
// end (what it counted is dropped), and the counter, while installed, keeps the stopped meter.
SVTelemetryProvider::~SVTelemetryProvider() {
    if (mMeter)
        mMeter->RequestStop();
}

void SVTelemetryProvider::SetExportInterval(std::chrono::milliseconds interval) {
    ExportInterval() = interval.count();
}

void SVTelemetryProvider::Initialize() {
    if (mMeter)
        return;
    ReapRetired();
    // The interval is read once here, so a later SetExportInterval leaves this meter as it is.
    mMeter = std::make_shared<SVFeatureUseMeter>(
        SVFeatureUseMeter::Resource{ProgramVersion(), sv::analytics::GetAnalyticsId()}, ExportAddress(),
        std::chrono::milliseconds(ExportInterval().load()));
    SVFeatureUseCounter::GetInstance(std::make_unique<SVMeterCounter>(mMeter));
}

void SVTelemetryProvider::Shutdown(bool flush) {
    if (!mMeter)
        return;
    // Resets the counter only when it feeds this very meter, so a counter installed by someone
    // else stays.
    if (const auto* counter = dynamic_cast<const SVMeterCounter*>(SVFeatureUseCounter::GetExisting());
        counter && counter->GetMeter() == mMeter.get())
        SVFeatureUseCounter::Reset();
    // The move empties mMeter, so from here on IsInitialized answers false and Initialize can
    // build anew.
    std::shared_ptr<SVFeatureUseMeter> meter = std::move(mMeter);
    if (flush) {
        meter->Flush();
        return;
    }
    meter->RequestStop();
    // Holding the meter here lets IsExporting go on reporting it until its exporter has ended.
    if (!meter->IsStopped())
        mRetired.push_back(std::move(meter));
}

void SVTelemetryProvider::ReapRetired() {
    std::erase_if(mRetired, [](const std::shared_ptr<SVFeatureUseMeter>& meter) { return meter->IsStopped(); });
}

bool SVTelemetryProvider::IsExporting() {
    ReapRetired();
    return (mMeter && !mMeter->IsStopped()) || !mRetired.empty();
}
