#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <atomic>
#include <chrono>
#include <cstdint>

class SVPeriodicAction;

// What the timers need to know of the writer's input: whether a key is held down in a text
// view, the kind and time of the last input event, and whether a modal loop runs. Periodic
// actions are skipped while the writer types (unless they run while typing) and while a
// modal loop runs.
class SVTypingState : public SVAbstractSingleton<SVTypingState> {
public:
    enum EventKind { kPlainEvent = 0, kMouseEvent = 1, kKeyEvent = 2 };

    // The pause after the last key event during which the writer counts as typing.
    static constexpr std::chrono::milliseconds kTypingPause{333};

    // Cleared by the text view on key down, set on key up; true at start-up.
    void SetKeyReleased(bool released) { mKeyReleased.store(released); }
    bool IsKeyReleased() const { return mKeyReleased.load(); }

    // Records an input event of the given kind, stamped with the monotonic clock, or with the
    // given stamp (milliseconds of the monotonic clock).
    void NoteEvent(EventKind kind);
    void NoteEvent(EventKind kind, std::int64_t stampMs);
    EventKind GetLastEventKind() const { return static_cast<EventKind>(mLastEventKind.load()); }
    // The stamp of the last input event; 0 before any.
    std::int64_t GetLastEventMilliseconds() const { return mLastEventMs.load(); }
    void SetLastEventMilliseconds(std::int64_t stampMs) { mLastEventMs.store(stampMs); }

    // True when the last event was a key event less than the typing pause ago.
    bool IsTyping() const;

    // Modal loops (dialogs run with exec, popped-up menus) hold periodic actions back.
    void EnterModal() { ++mModalDepth; }
    void LeaveModal();
    bool IsModal() const { return mModalDepth.load() > 0; }

    // Whether a timer may run the action now.
    bool MayRun(const SVPeriodicAction& action) const;

private:
    std::atomic<bool> mKeyReleased{true};
    std::atomic<int> mLastEventKind{kPlainEvent};
    std::atomic<std::int64_t> mLastEventMs{0};
    std::atomic<int> mModalDepth{0};
};
