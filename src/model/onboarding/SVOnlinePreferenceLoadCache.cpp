/*
 * Answers reads from a map and fetches only on a miss that no running fetch, failure or earlier
 * answer accounts for. Lookup calls Fetch, whose callback fills the map and then calls Filled to
 * start the period; TakeAction ends the period by emptying everything, so that the next miss
 * fetches anew. The callback may run inside Lookup or long after it.
 */
#include "model/onboarding/SVOnlinePreferenceLoadCache.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/logs/SVCrashReporter.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "model/onboarding/SVAccountService.h"

SVOnlinePreferenceLoadCache::SVOnlinePreferenceLoadCache()
    : mSelf(std::make_shared<SVOnlinePreferenceLoadCache*>(this)) {}

SVOnlinePreferenceLoadCache::~SVOnlinePreferenceLoadCache() { *mSelf = nullptr; }

bool SVOnlinePreferenceLoadCache::IsConsentKey(const std::string& key) {
    return key == SVAppPrefs::kOptInKey || key == SVCrashReporter::kConsentKey;
}

bool SVOnlinePreferenceLoadCache::Lookup(const std::string& key, std::string& value) {
    if (IsConsentKey(key))
        return false;
    auto found = mEntries.find(key);
    if (found == mEntries.end() && !mFetching && !mFetchFailed && !mUnknown.count(key)) {
        Fetch();
        // Searched again because a store that answers within the call has filled the map by now.
        found = mEntries.find(key);
        // Unknown for the period once the store has answered without it.
        if (found == mEntries.end() && !mFetching)
            mUnknown.insert(key);
    }
    if (found == mEntries.end())
        return false;
    value = found->second;
    return true;
}

void SVOnlinePreferenceLoadCache::Remember(const std::string& key, const std::string& value) {
    // The timer doubles as the mark of a filled cache. Outside a period the value is not kept,
    // since no TakeAction would come to drop it.
    if (IsConsentKey(key) || !mTimer)
        return;
    mEntries[key] = value;
    mUnknown.erase(key);
}

void SVOnlinePreferenceLoadCache::Fetch() {
    SVAccountService* service = SVAccountService::GetInstance().get();
    if (!service)
        return;
    // Set before the call, because the answer may arrive within it and must find the flag to
    // clear.
    mFetching = true;
    // The callback holds only a weak handle, so a waiting answer does not keep the handle alive
    // after the cache is gone.
    std::weak_ptr<SVOnlinePreferenceLoadCache*> self = mSelf;
    service->FetchAll([self](bool succeeded, const SVAccountService::Values& values) {
        const auto alive = self.lock();
        SVOnlinePreferenceLoadCache* cache = alive ? *alive : nullptr;
        if (!cache)
            return;
        cache->mFetching = false;
        cache->mFetchFailed = !succeeded;
        if (succeeded)
            for (const auto& [key, value] : values)
                if (!IsConsentKey(key)) {
                    cache->mEntries[key] = value;
                    cache->mUnknown.erase(key);
                }
        cache->Filled();
    });
}

// A fill, a failure or an answer without the key all hold for one period from now.
void SVOnlinePreferenceLoadCache::Filled() {
    mTimer.reset();
    if (const auto& timers = SVPeriodicActionFactory::GetInstance())
        mTimer = timers->CreateRepeatingInvoker(this, kPeriodMs);
}

void SVOnlinePreferenceLoadCache::TakeAction() {
    mEntries.clear();
    mUnknown.clear();
    mFetchFailed = false;
    // The invoker repeats; dropping it makes the period end once, and the next fill starts
    // another.
    mTimer.reset();
}
