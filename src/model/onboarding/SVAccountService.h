#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

// The store of the preferences kept with the writer's account: the first-run flag and the
// onboarding answers, as key-value texts. The online preference caches are its only users.
//
// The program ships one implementation, SVLocalAccountService, which keeps the values in a
// preference group of its own on this machine: nothing leaves the machine. Both operations
// report on the main thread through their callback, which may run before the call returns
// (the local store answers at once) or later (a store that must wait for an answer).
class SVAccountService : public SVAbstractSingleton<SVAccountService> {
public:
    using Values = std::unordered_map<std::string, std::string>;
    // Whether the values could be fetched, and the values known to the account.
    using FetchDone = std::function<void(bool succeeded, const Values& values)>;
    // Whether the store acknowledged every value of the batch.
    using StoreDone = std::function<void(bool acknowledged)>;

    // Fetches every online preference of the writer.
    virtual void FetchAll(FetchDone done) = 0;
    // Stores a batch of values, replacing the values of the same keys.
    virtual void Store(const Values& batch, StoreDone done) = 0;

    // The local store.
    static std::unique_ptr<SVAccountService> CreateInstance();
};
