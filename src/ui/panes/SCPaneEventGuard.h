#pragma once

#include "core/services/logs/SVErrorHandler.h"

#include <exception>
#include <utility>

namespace sv::panes {

// Runs an event handler's work so that nothing it throws leaves the handler: the error is
// logged under the place's name and the event ends there.
template <class Work>
void Guarded(const char* where, Work&& work)
{
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError(where, error.what());
    } catch (...) {
        SVErrorHandler().LogError(where, "unknown error");
    }
}

} // namespace sv::panes
