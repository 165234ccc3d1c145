#pragma once

#include "core/services/logs/SVErrorHandler.h"

#include <exception>
#include <utility>

namespace sv {

// Runs the work of an event handler or a slot so that nothing it throws leaves it: the error is
// logged under the place's name, one of no known kind as the given text.
template <class Work>
void GuardedWork(const char* where, const char* unknown, Work&& work)
{
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError(where, error.what());
    } catch (...) {
        SVErrorHandler().LogError(where, unknown);
    }
}

} // namespace sv
