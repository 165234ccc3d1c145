#pragma once

#include "model/onboarding/SVAccountService.h"

// The account store of this machine: one preference group ("Account Preferences") that holds
// the values as texts by key. A store that cannot be written reports the batch as not
// acknowledged, so that the caller keeps it for another try.
class SVLocalAccountService : public SVAccountService {
public:
    static constexpr char kGroupKey[] = "Account Preferences";

    void FetchAll(FetchDone done) override;
    void Store(const Values& batch, StoreDone done) override;
};
