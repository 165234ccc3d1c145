#pragma once

#include <QGuiApplication>

// The Qt application of a launch without widgets. No exception crosses Qt's event loop: one
// that escapes the handling of an event ends the program through the unhandled-exception
// routine (its documents backed up, the writer told, exit status 1).
class SCGuardedGuiApplication : public QGuiApplication {
public:
    // The count must outlive the application, as Qt requires.
    SCGuardedGuiApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
