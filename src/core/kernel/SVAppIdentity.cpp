/*
 * Keeps the published identity in one atomic, non-owning pointer.
 */
#include "core/kernel/SVAppIdentity.h"

#include <atomic>

namespace {

std::atomic<const SVAppIdentity*> gCurrent{nullptr};

} // namespace

const SVAppIdentity* SVAppIdentity::GetCurrent() { return gCurrent.load(); }

void SVAppIdentity::SetCurrent(const SVAppIdentity* identity) { gCurrent.store(identity); }

void SVAppIdentity::Withdraw() const {
    const SVAppIdentity* self = this;
    // One atomic step, so a late withdrawal cannot clear a successor's identity.
    gCurrent.compare_exchange_strong(self, nullptr);
}
