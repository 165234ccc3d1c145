/*
 * Holds one callable and passes it on by exchange, so a moved-from guard is empty and the action
 * has one owner.
 */
#include "core/kernel/SVScopeGuard.h"

#include <exception>
#include <iostream>
#include <utility>

SVScopeGuard::SVScopeGuard(Action exitAction) : mExit(std::move(exitAction)) {}

SVScopeGuard::SVScopeGuard(const Action& entryAction, Action exitAction) : mExit(std::move(exitAction)) {
    if (entryAction) {
        try {
            entryAction();
        } catch (...) {
            mExit = nullptr;
            throw;
        }
    }
}

SVScopeGuard::SVScopeGuard(SVScopeGuard&& other) noexcept : mExit(std::exchange(other.mExit, nullptr)) {}

// The action held until now is dropped without running.
SVScopeGuard& SVScopeGuard::operator=(SVScopeGuard&& other) noexcept {
    if (this != &other)
        mExit = std::exchange(other.mExit, nullptr);
    return *this;
}

SVScopeGuard::~SVScopeGuard() {
    try {
        Run();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
}

void SVScopeGuard::Run() {
    // Emptied before the call: if the action throws or calls Run itself, the destructor finds
    // nothing to run again.
    Action action = std::exchange(mExit, nullptr);
    if (action)
        action();
}

void SVScopeGuard::Dismiss() { mExit = nullptr; }
