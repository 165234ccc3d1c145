/*
 * Runs the work in a try block and turns what it throws into one log entry; a std::exception adds
 * its what() text, anything else a fixed phrase.
 */
#include "ui/navigator/SCNavigatorGuard.h"

#include "core/services/logs/SVErrorHandler.h"

#include <exception>
#include <string>

namespace sv::navigator {

void Guarded(const char* handler, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Navigator window", std::string(handler) + ": " + error.what());
    } catch (...) {
        SVErrorHandler().LogError("Navigator window", std::string(handler) + ": an unknown error");
    }
}

} // namespace sv::navigator
