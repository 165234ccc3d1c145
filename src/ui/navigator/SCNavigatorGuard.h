#pragma once

#include <functional>

namespace sv::navigator {

// Runs the work of an event handler or a widget's action: whatever it throws is logged under the
// handler's name and goes no further.
void Guarded(const char* handler, const std::function<void()>& work);

} // namespace sv::navigator
