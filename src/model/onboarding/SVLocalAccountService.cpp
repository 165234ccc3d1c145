/*
 * Keeps the account values in a preference group and turns an exception from the preferences into
 * a false result for the callback, which runs before either call returns.
 */
#include "model/onboarding/SVLocalAccountService.h"

#include "core/services/prefs/SVPreferences.h"

#include <exception>

std::unique_ptr<SVAccountService> SVAccountService::CreateInstance() {
    return std::make_unique<SVLocalAccountService>();
}

void SVLocalAccountService::FetchAll(FetchDone done) {
    SVPreferences::Dictionary stored;
    bool read = true;
    try {
        SVPreferences().GetDictionary(kGroupKey, stored);
    } catch (const std::exception&) {
        read = false;
    }
    done(read, Values(stored.begin(), stored.end()));
}

void SVLocalAccountService::Store(const Values& batch, StoreDone done) {
    bool stored = true;
    try {
        SVPreferences prefs;
        SVPreferences::Dictionary values;
        // The stored values are read first so that keys outside the batch are written back with
        // it.
        prefs.GetDictionary(kGroupKey, values);
        for (const auto& [key, value] : batch)
            values[key] = value;
        prefs.SetDictionary(kGroupKey, values);
    } catch (const std::exception&) {
        stored = false;
    }
    // Called outside the try block, so an exception thrown by the callback is not taken for a
    // failed write.
    done(stored);
}
