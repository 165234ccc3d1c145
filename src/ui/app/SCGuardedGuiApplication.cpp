/*
 * Delivers Qt events inside a try block, so an exception from an event handler goes to the crash
 * handler for its kind (core, standard or other) and not on into Qt's event loop.
 */
#include "ui/app/SCGuardedGuiApplication.h"

#include "core/kernel/SVException.h"
#include "model/app/SVUnhandledException.h"

SCGuardedGuiApplication::SCGuardedGuiApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {}

bool SCGuardedGuiApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (const SVException& exception) {
        sv::crash::HandleCoreException(exception);
    } catch (const std::exception& exception) {
        sv::crash::HandleStandardException(exception);
    } catch (...) {
        sv::crash::HandleOtherException();
    }
}
