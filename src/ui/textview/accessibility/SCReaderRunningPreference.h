#pragma once

#include <QAccessible>
#include <QObject>

// Keeps "Accessibility:Is Running" equal to whether a screen reader is active (Qt's answer):
// written when made and on every change Qt reports, for the model's rules that read it (the
// notes shown, as-you-type checking, the display modes). Nothing is written while there are no
// preferences. It is a child of the application object, so that it stops observing while Qt is
// still there; whoever makes it keeps a QPointer to it. Main thread only.
class SCReaderRunningPreference : public QObject, public QAccessible::ActivationObserver {
public:
    // The application object is the parent (none without one).
    SCReaderRunningPreference();
    ~SCReaderRunningPreference() override;
    SCReaderRunningPreference(const SCReaderRunningPreference&) = delete;
    SCReaderRunningPreference& operator=(const SCReaderRunningPreference&) = delete;

    void accessibilityActiveChanged(bool active) override;
};
