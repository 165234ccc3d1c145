/*
 * Tracks the last input event and the modal depth in atomics, and from them decides whether a
 * periodic action may run.
 */
#include "core/services/loop/SVTypingState.h"

#include "core/kernel/SVMonotonicClock.h"
#include "core/services/loop/SVPeriodicAction.h"

void SVTypingState::NoteEvent(EventKind kind) { NoteEvent(kind, SVMonotonicClock::GetNowMilliseconds()); }

void SVTypingState::NoteEvent(EventKind kind, std::int64_t stampMs) {
    mLastEventMs.store(stampMs);
    mLastEventKind.store(kind);
}

bool SVTypingState::IsTyping() const {
    if (GetLastEventKind() != kKeyEvent)
        return false;
    // Strict comparison: 332 ms after a key event still counts as typing, 333 ms does not.
    return SVMonotonicClock::GetNowMilliseconds() - mLastEventMs.load() < kTypingPause.count();
}

void SVTypingState::LeaveModal() {
    int depth = mModalDepth.load();
    // A failed exchange reloads depth, so concurrent calls each take one level and an unmatched
    // call leaves 0.
    while (depth > 0 && !mModalDepth.compare_exchange_weak(depth, depth - 1)) {
    }
}

bool SVTypingState::MayRun(const SVPeriodicAction& action) const {
    if (IsModal())
        return false;
    if (action.RunsWhileTyping())
        return true;
    return IsKeyReleased() && !IsTyping();
}
