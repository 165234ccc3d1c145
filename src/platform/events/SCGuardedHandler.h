#pragma once

// Logs the exception being handled (call it only inside a catch block) and beeps when asked.
void SCReportHandlerFailure(const char* what, bool beep);

// Runs a widget's event handler so that nothing it throws reaches Qt's event loop, which cannot
// carry an exception: the failure is logged under the handler's name and, for something the
// writer asked for, answered with a beep.
template <class Handler>
void SCRunGuarded(const char* what, bool beep, Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        SCReportHandlerFailure(what, beep);
    }
}
