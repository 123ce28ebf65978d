// The media-player object on the session bus.
#include "app/mpris.h"

#include "app/mprisplayer.h"
#include "app/mprisroot.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace vardeck::app {

Mpris::Mpris(Player& player, std::function<void()> raise, QObject* parent)
    : QObject(parent), m_player(player), m_raise(std::move(raise)) {
    // Both objects have to exist before registerOn(), because ExportAdaptors publishes the
    // adaptors attached to this object.
    new MprisRoot(*this);
    new MprisPlayer(*this);
}

Mpris::~Mpris() {
    // The name is set only when registerOn() has succeeded, so an empty one means there is nothing
    // to take off the bus.
    if (!m_serviceName.isEmpty()) {
        m_bus.unregisterObject(QLatin1String(ObjectPath));
        m_bus.unregisterService(m_serviceName);
    }
}

bool Mpris::registerOn(QDBusConnection bus) {
    if (!bus.isConnected())
        return false;
    // The object goes up before the name, so a client that reacts to the name appearing already
    // finds the object behind it.
    if (!bus.registerObject(QLatin1String(ObjectPath), this, QDBusConnection::ExportAdaptors))
        return false;
    // A second player of the same kind (another program folder) takes an
    // instance name, as the interface provides for.
    const QString names[] = {
        QLatin1String(ServiceName),
        QLatin1String(ServiceName) +
            QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid())};
    for (const QString& name : names) {
        if (bus.registerService(name)) {
            m_serviceName = name;
            m_bus = bus;
            return true;
        }
    }
    // Neither name was granted: the object is withdrawn again, so a failed call leaves nothing
    // registered.
    bus.unregisterObject(QLatin1String(ObjectPath));
    return false;
}

void Mpris::sendPropertiesChanged(const QString& interface, const QVariantMap& changed) {
    if (m_serviceName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QLatin1String(ObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The last argument lists properties that changed without a value being sent; it is empty
    // because `changed` carries the new values.
    signal << interface << changed << QStringList();
    m_bus.send(signal);
}

} // namespace vardeck::app
