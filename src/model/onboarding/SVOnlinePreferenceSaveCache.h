#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/loop/SVPeriodicAction.h"

#include <map>
#include <memory>
#include <string>

// The online preference values written and not yet acknowledged by the account store. They go
// to the store in one batch a period after the last write; while the writer is typing the send
// waits in short steps until a pause; at quit Flush sends at once. A batch the store does not
// acknowledge stays pending and is tried again a period later, a newer write of a key taking
// the place of the value that failed. Main thread only.
class SVOnlinePreferenceSaveCache : public SVPeriodicAction, public SVAbstractSingleton<SVOnlinePreferenceSaveCache> {
public:
    static constexpr int kPeriodMs = 60000;
    static constexpr int kTypingStepMs = 2000;

    SVOnlinePreferenceSaveCache();
    ~SVOnlinePreferenceSaveCache() override;
    SVOnlinePreferenceSaveCache(const SVOnlinePreferenceSaveCache&) = delete;
    SVOnlinePreferenceSaveCache& operator=(const SVOnlinePreferenceSaveCache&) = delete;

    // Records a value to send, replacing a pending value of the key, and puts the send a period
    // into the future.
    void Store(const std::string& key, const std::string& value);
    // Sends everything pending now, typing or not.
    void Flush();
    // The value written last for the key while it is not yet acknowledged.
    bool FindPending(const std::string& key, std::string& value) const;

    // The timer's work: waits while the writer types, else sends.
    void TakeAction() override;
    bool RunsWhileTyping() const override { return true; }
    bool IsActionPending() const override { return !mEntries.empty() || !mInFlight.empty(); }

private:
    void Send();
    void Acknowledged(bool acknowledged);
    void StartTimer(int milliseconds);

    std::map<std::string, std::string> mEntries;
    // Handed to the store, waiting for its answer.
    std::map<std::string, std::string> mInFlight;
    std::unique_ptr<SVPeriodicActionInvoker> mTimer;
    std::shared_ptr<SVOnlinePreferenceSaveCache*> mSelf;
};
