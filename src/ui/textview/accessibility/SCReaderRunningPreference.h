#pragma once

#include <QAccessible>

// Keeps "Accessibility:Is Running" equal to whether a screen reader is active (Qt's answer):
// written when made and on every change Qt reports, for the model's rules that read it (the
// notes shown, as-you-type checking, the display modes). Nothing is written while there are no
// preferences. Main thread only.
class SCReaderRunningPreference : public QAccessible::ActivationObserver {
public:
    SCReaderRunningPreference();
    ~SCReaderRunningPreference() override;
    SCReaderRunningPreference(const SCReaderRunningPreference&) = delete;
    SCReaderRunningPreference& operator=(const SCReaderRunningPreference&) = delete;

    void accessibilityActiveChanged(bool active) override;
};
