// The tray host's comings and goings on the session bus.
#include "app/trayhost.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

namespace vardeck::core {

TrayHostWatcher::TrayHostWatcher(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    m_watcher = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), bus,
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &TrayHostWatcher::changed);
}

} // namespace vardeck::core
