/*
 * Calls the installed hook at both ends of a scope.
 */
#include "core/services/dialogs/SVWaitCursor.h"

#include <atomic>

namespace {
std::atomic<SVWaitCursor::Hook> gHook{nullptr};

// The hook is loaded once, so the pointer tested is the one called even if SetHook runs in
// between. An exception leaving the hook would end the program, because this function is noexcept.
void CallHook() noexcept {
    if (const SVWaitCursor::Hook hook = gHook.load())
        hook(0);
}
} // namespace

SVWaitCursor::SVWaitCursor() { CallHook(); }

SVWaitCursor::~SVWaitCursor() { CallHook(); }

SVWaitCursor::Hook SVWaitCursor::SetHook(Hook hook) { return gHook.exchange(hook); }
