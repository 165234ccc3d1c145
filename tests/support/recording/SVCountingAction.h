#pragma once

#include "core/services/loop/SVPeriodicAction.h"

#include <functional>

// A periodic action that counts its runs and may run a hook each time; whether it runs while the
// writer types is chosen at construction.
class SVCountingAction : public SVPeriodicAction {
public:
    explicit SVCountingAction(bool whileTyping = false) : mWhileTyping(whileTyping) {}
    void TakeAction() override {
        ++runs;
        if (onRun)
            onRun();
    }
    bool RunsWhileTyping() const override { return mWhileTyping; }

    int runs = 0;
    std::function<void()> onRun;

private:
    bool mWhileTyping;
};
