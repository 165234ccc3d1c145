#pragma once

#include "core/services/loop/SVPeriodicAction.h"

#include <functional>
#include <utility>

// A periodic action made of a function: while enabled, each call runs the function, whose answer
// says whether the action stays enabled.
class SVPeriodicFunction : public SVPeriodicAction {
public:
    using Function = std::function<bool()>;

    SVPeriodicFunction() = default;
    explicit SVPeriodicFunction(Function function) : mFunction(std::move(function)) {}

    void TakeAction() override
    {
        if (IsEnabled() && mFunction)
            mEnabled = mFunction();
    }
    virtual bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    void SetFunction(Function function) { mFunction = std::move(function); }

private:
    bool mEnabled = true;
    Function mFunction;
};
