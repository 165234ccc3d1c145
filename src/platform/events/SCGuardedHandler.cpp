/*
 * Gets the message of the exception in flight by rethrowing it and catching it again by type;
 * anything not derived from std::exception is logged as "unknown error".
 */
#include "platform/events/SCGuardedHandler.h"

#include "core/services/dialogs/SVUserLiason.h"
#include "core/services/logs/SVErrorHandler.h"

#include <exception>
#include <string>

void SCReportHandlerFailure(const char* what, bool beep)
{
    std::string description = "unknown error";
    try {
        throw;
    } catch (const std::exception& error) {
        description = error.what();
    } catch (...) {
    }
    SVErrorHandler().LogError(what, description);
    if (beep)
        if (const auto& liaison = SVUserLiason::GetInstance())
            liaison->Beep(0);
}
