#pragma once

#include "core/services/prefs/SVOnlinePreferences.h"

#include <string>

class SVScrivoraApp;

// The online preferences of the program: reads go through the load cache, writes through the
// save cache to the account store, and every write is also kept on this machine (the preference
// group "Online Preferences"), so that a start without the account store still knows the
// first-run flag. A read answers, in this order, a value written and not yet acknowledged, a
// value the store knows, and for booleans the copy of this machine. Consent settings are never
// online: they are neither read from the store nor written to it. Main thread only.
class SVCachedOnlinePreferences : public SVOnlinePreferenceImp {
public:
    static constexpr char kLocalGroup[] = "Online Preferences";
    // The launch step that installs the implementation and the session's end step that sends
    // what is pending.
    static constexpr char kStepInstall[] = "online preferences";
    static constexpr char kStepFlush[] = "online preferences flush";

    bool GetBool(const std::string& key, bool& value) override;
    void SetBool(const std::string& key, bool value) override;
    bool GetString(const std::string& key, std::string& value) override;
    void SetString(const std::string& key, const std::string& value) override;

    // The copy of this machine; false when none was written.
    static bool GetLocalString(const std::string& key, std::string& value);
    static bool GetLocalInt(const std::string& key, std::int32_t& value);

    // Installs this implementation before the first launch step that reads "First Run", and
    // adds the flush to the session's end.
    static void AddSteps(SVScrivoraApp& app);
    static void Install();

private:
    static void SetLocalString(const std::string& key, const std::string& value);
};
