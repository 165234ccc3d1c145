#pragma once

#include "core/services/app/SVUsageEvents.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Installs a feature-use counter that records every use counted while the scope lives, and
// takes it away again at the end.
class SVScopedRecordingFeatureUses {
public:
    using Attributes = std::map<std::string, std::string>;
    using Uses = std::vector<std::pair<std::string, Attributes>>;

    SVScopedRecordingFeatureUses() { SVFeatureUseCounter::GetInstance(std::make_unique<Counter>(mUses)); }
    ~SVScopedRecordingFeatureUses() { SVFeatureUseCounter::Reset(); }
    SVScopedRecordingFeatureUses(const SVScopedRecordingFeatureUses&) = delete;
    SVScopedRecordingFeatureUses& operator=(const SVScopedRecordingFeatureUses&) = delete;

    const Uses& GetUses() const { return mUses; }

private:
    class Counter : public SVFeatureUseCounter {
    public:
        explicit Counter(Uses& uses) : mUses(uses) {}
        void Count(const std::string& feature, const Attributes& attributes) override
        {
            mUses.emplace_back(feature, attributes);
        }

    private:
        Uses& mUses;
    };

    Uses mUses;
};

// Installs a usage-event counter that records every event as "event|label|value" while the
// scope lives, and takes it away again at the end.
class SVScopedRecordingUsageEvents {
public:
    SVScopedRecordingUsageEvents() { SVUsageEventCounter::GetInstance(std::make_unique<Counter>(mEvents)); }
    ~SVScopedRecordingUsageEvents() { SVUsageEventCounter::Reset(); }
    SVScopedRecordingUsageEvents(const SVScopedRecordingUsageEvents&) = delete;
    SVScopedRecordingUsageEvents& operator=(const SVScopedRecordingUsageEvents&) = delete;

    std::vector<std::string>& GetEvents() { return mEvents; }

private:
    class Counter : public SVUsageEventCounter {
    public:
        explicit Counter(std::vector<std::string>& events) : mEvents(events) {}
        void Record(const std::string& event, const std::string& label, const std::string& value) override
        {
            mEvents.push_back(event + "|" + label + "|" + value);
        }

    private:
        std::vector<std::string>& mEvents;
    };

    std::vector<std::string> mEvents;
};
