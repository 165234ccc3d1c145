/*
 * Answers whether offline mode is on by asking the installed reader, whose default form looks the
 * preference up afresh at each call.
 */
#include "core/services/prefs/SVOfflineModeSetting.h"

#include "core/services/prefs/SVPreferences.h"

namespace {

class SVPreferenceOfflineModeSetting : public SVOfflineModeSetting {
public:
    bool IsOn() const override {
        // GetBool leaves this false when the key is absent.
        bool on = false;
        SVPreferences().GetBool(kPreferenceName, on);
        return on;
    }
};

} // namespace

bool SVOfflineModeSetting::IsOfflineMode() {
    const auto& reader = GetInstance();
    return reader && reader->IsOn();
}

std::unique_ptr<SVOfflineModeSetting> SVOfflineModeSetting::CreateInstance() {
    return std::make_unique<SVPreferenceOfflineModeSetting>();
}
