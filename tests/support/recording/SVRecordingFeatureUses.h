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
