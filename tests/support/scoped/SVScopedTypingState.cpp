/*
 * Installs a new SVTypingState at both ends of its life, lending the test a raw pointer to the
 * first.
 */
#include "support/scoped/SVScopedTypingState.h"

#include <memory>
#include <utility>

SVScopedTypingState::SVScopedTypingState() {
    auto state = std::make_unique<SVTypingState>();
    mState = state.get();
    SVTypingState::GetInstance(std::move(state));
}

SVScopedTypingState::~SVScopedTypingState() { SVTypingState::GetInstance(std::make_unique<SVTypingState>()); }
