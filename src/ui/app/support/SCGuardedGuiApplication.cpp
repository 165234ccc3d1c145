#include "ui/app/support/SCGuardedGuiApplication.h"

#include "model/app/SVUnhandledException.h"

SCGuardedGuiApplication::SCGuardedGuiApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {}

bool SCGuardedGuiApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (...) {
        sv::crash::HandleCaughtException();
    }
}
