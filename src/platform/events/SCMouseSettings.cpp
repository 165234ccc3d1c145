/*
 * Reads the double-click interval from Qt's style hints at each call, so a changed setting is
 * picked up.
 */
#include "platform/events/SCMouseSettings.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <memory>

std::chrono::milliseconds SCMouseSettings::GetDoubleClickInterval() const {
    // The cast gives null for a missing application and for a plain QCoreApplication alike; both
    // get the default.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return kDefaultDoubleClickInterval;
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void sv::platform::InstallMouseSettings() {
    SVMouseSettings::SetCreator([] { return std::make_unique<SCMouseSettings>(); });
    SVMouseSettings::GetInstance(std::make_unique<SCMouseSettings>());
}
