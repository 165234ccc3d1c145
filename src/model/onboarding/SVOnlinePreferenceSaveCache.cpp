/*
 * Collects writes in mEntries and moves them to mInFlight while the store works on them, so a key
 * can be pending in both with different values. Store starts the timer, TakeAction or Flush leads
 * to Send, and Acknowledged either drops the batch or puts it back and starts the timer again.
 */
#include "model/onboarding/SVOnlinePreferenceSaveCache.h"

#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/loop/SVTypingState.h"
#include "model/onboarding/SVAccountService.h"

SVOnlinePreferenceSaveCache::SVOnlinePreferenceSaveCache()
    : mSelf(std::make_shared<SVOnlinePreferenceSaveCache*>(this)) {}

SVOnlinePreferenceSaveCache::~SVOnlinePreferenceSaveCache() { *mSelf = nullptr; }

void SVOnlinePreferenceSaveCache::Store(const std::string& key, const std::string& value) {
    mEntries[key] = value;
    // Restarts the wait: writes at 0 and 50 seconds go out together at about 110 seconds.
    StartTimer(kPeriodMs);
}

bool SVOnlinePreferenceSaveCache::FindPending(const std::string& key, std::string& value) const {
    // mEntries is searched first because it holds the newer value when a key is in both maps.
    for (const auto* pending : {&mEntries, &mInFlight})
        if (const auto found = pending->find(key); found != pending->end()) {
            value = found->second;
            return true;
        }
    return false;
}

void SVOnlinePreferenceSaveCache::TakeAction() {
    const SVTypingState* typing = SVTypingState::GetInstance().get();
    if (typing && typing->IsTyping()) {
        StartTimer(kTypingStepMs);
        return;
    }
    Send();
}

void SVOnlinePreferenceSaveCache::Flush() { Send(); }

void SVOnlinePreferenceSaveCache::Send() {
    // One batch at a time: a batch still waiting for its answer holds the next one back.
    SVAccountService* service = SVAccountService::GetInstance().get();
    if (mEntries.empty() || !mInFlight.empty() || !service)
        return;
    // Filled before the store is called, since Acknowledged may run within that call and works on
    // mInFlight.
    mInFlight = std::move(mEntries);
    // A moved-from map has no guaranteed content; clearing it makes it surely empty for new
    // writes.
    mEntries.clear();
    const SVAccountService::Values batch(mInFlight.begin(), mInFlight.end());
    std::weak_ptr<SVOnlinePreferenceSaveCache*> self = mSelf;
    service->Store(batch, [self](bool acknowledged) {
        if (const auto alive = self.lock(); alive && *alive)
            (*alive)->Acknowledged(acknowledged);
    });
}

void SVOnlinePreferenceSaveCache::Acknowledged(bool acknowledged) {
    // merge moves only keys that mEntries lacks: a failed batch {a=1, b=2} and a newer {a=3} give
    // {a=3, b=2}, and the old a=1 is dropped with mInFlight below.
    if (!acknowledged)
        mEntries.merge(mInFlight); // a newer pending value of a key stays
    mInFlight.clear();
    if (mEntries.empty())
        mTimer.reset();
    else
        StartTimer(kPeriodMs);
}

void SVOnlinePreferenceSaveCache::StartTimer(int milliseconds) {
    mTimer.reset();
    if (const auto& timers = SVPeriodicActionFactory::GetInstance())
        mTimer = timers->CreateRepeatingInvoker(this, milliseconds);
}
