/*
 * Copies Qt's accessibility state into a preference, as an activation observer.
 */
#include "ui/textview/accessibility/SCReaderRunningPreference.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"

#include <QCoreApplication>

#include <stdexcept>

SCReaderRunningPreference::SCReaderRunningPreference() : QObject(QCoreApplication::instance())
{
    // Qt reports only later changes, so the present state is written here first.
    accessibilityActiveChanged(QAccessible::isActive());
    QAccessible::installActivationObserver(this);
}

SCReaderRunningPreference::~SCReaderRunningPreference()
{
    // Qt keeps a plain pointer to the observer, which must not outlive this object.
    QAccessible::removeActivationObserver(this);
}

void SCReaderRunningPreference::accessibilityActiveChanged(bool active)
{
    try {
        SVPreferences().SetBool(sv::prefs::kAccessibilityIsRunning, active);
    } catch (const std::logic_error&) {
        // No preferences (the end of the exit): nothing to keep.
    }
}
