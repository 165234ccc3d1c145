/*
 * Sends a notice to the desktop's notification service by a D-Bus call and turns each way it can
 * fail into a log line and a false result. The bus, the service and the reply are checked in that
 * order, and nothing is kept between calls.
 */
#include "ui/productivity/SCUserNotifier.h"

#include "core/services/logs/SVLogStream.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace {

// org.freedesktop.Notifications on the session bus.
class SCDesktopNotifier : public SCUserNotifier {
public:
    bool Notify(const std::string& title, const std::string& body) override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            SVLogStream::Log("user notifications unavailable: no session bus");
            return false;
        }
        QDBusInterface service(QStringLiteral("org.freedesktop.Notifications"),
                               QStringLiteral("/org/freedesktop/Notifications"),
                               QStringLiteral("org.freedesktop.Notifications"), bus);
        if (!service.isValid()) {
            SVLogStream::Log("user notifications unavailable: " + service.lastError().message().toStdString());
            return false;
        }
        QVariantMap hints;
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
        // The call blocks until the service replies or the call times out. Argument types must
        // match the service's signature, hence 0u for the unsigned id, where 0 replaces no earlier
        // notice; -1 leaves the display time to the desktop. The reply is valid only if it carries
        // an unsigned id.
        const QDBusReply<unsigned> reply =
            service.call(QStringLiteral("Notify"), QStringLiteral("Scrivora"), 0u, QString(), QString::fromStdString(title),
                         QString::fromStdString(body), QStringList(), hints, -1);
        if (!reply.isValid()) {
            SVLogStream::Log("user notification failed: " + reply.error().message().toStdString());
            return false;
        }
        return true;
    }
};

} // namespace

std::unique_ptr<SCUserNotifier> SCUserNotifier::CreateInstance() { return std::make_unique<SCDesktopNotifier>(); }
