#pragma once

#include "core/services/loop/SVTypingState.h"

// Installs a fresh typing state (key released, no key event, no modal loop) for the lifetime
// of the object, and another fresh one after, so that no test sees another's typing.
class SVScopedTypingState {
public:
    SVScopedTypingState();
    ~SVScopedTypingState();
    SVScopedTypingState(const SVScopedTypingState&) = delete;
    SVScopedTypingState& operator=(const SVScopedTypingState&) = delete;

    SVTypingState& operator*() const { return *mState; }
    SVTypingState* operator->() const { return mState; }

private:
    SVTypingState* mState;
};
