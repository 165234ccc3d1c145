/*
 * Joins three places where a value can live: the save cache's pending writes, the load cache's
 * fetched values and a preference group of this machine. SetString offers a value to each of them
 * in turn; GetString asks the two caches, and GetBool adds the local group as a last resort. The
 * boolean and integer calls are text conversions laid over the string calls. AddSteps ties the
 * class into the program's launch and session end.
 */
#include "model/onboarding/SVCachedOnlinePreferences.h"

#include "core/services/prefs/SVPreferences.h"
#include "model/app/SVScrivoraApp.h"
#include "model/onboarding/SVOnlinePreferenceLoadCache.h"
#include "model/onboarding/SVOnlinePreferenceSaveCache.h"

#include <exception>
#include <memory>

// The whole group is read, changed in one entry and written back, so the other keys stay in it;
// when the read throws, nothing is written.
void SVCachedOnlinePreferences::SetLocalString(const std::string& key, const std::string& value) {
    try {
        SVPreferences prefs;
        SVPreferences::Dictionary group;
        prefs.GetDictionary(kLocalGroup, group);
        group[key] = value;
        prefs.SetDictionary(kLocalGroup, group);
    } catch (const std::exception&) {
        // The account store still gets the value; only the copy of this machine is missing.
    }
}

bool SVCachedOnlinePreferences::GetString(const std::string& key, std::string& value) {
    if (SVOnlinePreferenceLoadCache::IsConsentKey(key))
        return false;
    // A pending value is newer than a fetched one, and a hit here also spares a fetch.
    if (const auto& pending = SVOnlinePreferenceSaveCache::GetInstance(); pending && pending->FindPending(key, value))
        return true;
    const auto& loaded = SVOnlinePreferenceLoadCache::GetInstance();
    return loaded && loaded->Lookup(key, value);
}

void SVCachedOnlinePreferences::SetString(const std::string& key, const std::string& value) {
    // A compound key would name an entry of another group; the account keys hold no ":".
    if (SVOnlinePreferenceLoadCache::IsConsentKey(key) || key.find(':') != std::string::npos)
        return;
    SetLocalString(key, value);
    // Without this a value fetched earlier would show again once the store has acknowledged the
    // write and the save cache has dropped it.
    if (const auto& loaded = SVOnlinePreferenceLoadCache::GetInstance())
        loaded->Remember(key, value);
    if (const auto& pending = SVOnlinePreferenceSaveCache::GetInstance())
        pending->Store(key, value);
}

bool SVCachedOnlinePreferences::GetBool(const std::string& key, bool& value) {
    std::string text;
    if (GetString(key, text) && ParseBool(text, value))
        return true;
    // Also reached when a text was found but does not parse as a boolean. The consent check is
    // needed here because GetLocalString has none of its own.
    return !SVOnlinePreferenceLoadCache::IsConsentKey(key) && GetLocalString(key, text) && ParseBool(text, value);
}

void SVCachedOnlinePreferences::SetBool(const std::string& key, bool value) { SetString(key, BoolText(value)); }

bool SVCachedOnlinePreferences::GetLocalString(const std::string& key, std::string& value) {
    // Matches SetString, which refuses such keys and so never writes one to the group.
    if (key.find(':') != std::string::npos)
        return false;
    try {
        const SVPreferences prefs;
        SVPreferences::Dictionary group;
        prefs.GetDictionary(kLocalGroup, group);
        const auto found = group.find(key);
        if (found == group.end())
            return false;
        value = found->second;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SVCachedOnlinePreferences::GetLocalInt(const std::string& key, std::int32_t& value) {
    std::string text;
    return GetLocalString(key, text) && ParseInt(text, value);
}

void SVCachedOnlinePreferences::Install() {
    SVOnlinePreferenceImp::GetInstance(std::make_unique<SVCachedOnlinePreferences>());
}

void SVCachedOnlinePreferences::AddSteps(SVScrivoraApp& app) {
    app.GetCoreLaunchSteps().InsertBefore(SVScrivoraApp::kStepUserDictionaries, {kStepInstall, false, [] { Install(); }});
    // Without a save cache nothing is pending, and the step does nothing.
    app.GetSessionEndSteps().Append({kStepFlush, false, [] {
                                         if (SVOnlinePreferenceSaveCache* pending = SVOnlinePreferenceSaveCache::GetExisting())
                                             pending->Flush();
                                     }});
}
