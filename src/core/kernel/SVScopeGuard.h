#pragma once

#include <functional>

// Runs an exit action when the scope ends. A std::exception thrown by the action during
// destruction is written to standard error instead of propagating.
class SVScopeGuard {
public:
    using Action = std::function<void()>;

    SVScopeGuard() = default;
    explicit SVScopeGuard(Action exitAction);
    // Keeps the exit action, then runs the entry action at once. When the entry action throws,
    // the exit action is dropped without running and the exception propagates.
    SVScopeGuard(const Action& entryAction, Action exitAction);

    SVScopeGuard(SVScopeGuard&& other) noexcept;
    SVScopeGuard& operator=(SVScopeGuard&& other) noexcept;
    SVScopeGuard(const SVScopeGuard&) = delete;
    SVScopeGuard& operator=(const SVScopeGuard&) = delete;

    ~SVScopeGuard();

    void Run();     // runs the action now (if any) and empties the guard
    void Dismiss(); // drops the action without running it
    bool IsEmpty() const { return !mExit; }

private:
    Action mExit;
};
