#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/loop/SVPeriodicAction.h"

#include <map>
#include <memory>
#include <set>
#include <string>

// The online preference values fetched from the account store, kept for one period after the
// fill, so that a burst of reads costs one fetch. What a fetch did not bring (a key the store
// does not know, or every key after a failed fetch) is remembered as unknown for the same period,
// so that reads do not fetch again and again. A fetch never blocks a read: when the store answers
// later, the read answers unknown and the values serve the reads after it.
//
// Consent settings ("OptIn", "Send Crash Reports") are never taken from a fetch: the writer turns
// them on at this machine only. Main thread only.
class SVOnlinePreferenceLoadCache : public SVPeriodicAction, public SVAbstractSingleton<SVOnlinePreferenceLoadCache> {
public:
    static constexpr int kPeriodMs = 60000;

    SVOnlinePreferenceLoadCache();
    ~SVOnlinePreferenceLoadCache() override;
    SVOnlinePreferenceLoadCache(const SVOnlinePreferenceLoadCache&) = delete;
    SVOnlinePreferenceLoadCache& operator=(const SVOnlinePreferenceLoadCache&) = delete;

    // Sets value and answers true when the account store knows the key, fetching on a miss.
    bool Lookup(const std::string& key, std::string& value);
    // A value the writer stored meanwhile replaces the fetched one while the cache is filled.
    void Remember(const std::string& key, const std::string& value);

    // The period's end: everything fetched or found unknown is forgotten.
    void TakeAction() override;
    bool RunsWhileTyping() const override { return true; }

    // Whether the key is one no fetched value may set.
    static bool IsConsentKey(const std::string& key);

private:
    void Fetch();
    void Filled();

    std::map<std::string, std::string> mEntries;
    std::set<std::string> mUnknown;
    bool mFetchFailed = false;
    bool mFetching = false;
    std::unique_ptr<SVPeriodicActionInvoker> mTimer;
    // Lets a late answer of the store see whether the cache still exists.
    std::shared_ptr<SVOnlinePreferenceLoadCache*> mSelf;
};
