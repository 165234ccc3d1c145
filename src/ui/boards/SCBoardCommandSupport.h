#pragma once

#include "core/services/commands/SVCommand.h"
#include "core/services/commands/SVHeldCommandItem.h"
#include "core/services/logs/SVErrorHandler.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace sv::boards {

// Runs the work of an action, a validation or a notification so that nothing it throws leaves
// it: the error is logged under the place's name and the answer is false.
template <class Work>
bool GuardedAction(const char* where, Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError(where, error.what());
    } catch (...) {
        SVErrorHandler().LogError(where, "unknown error");
    }
    return false;
}

} // namespace sv::boards
