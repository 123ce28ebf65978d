// Tells when a tray host may have come or gone: the StatusNotifierWatcher
// service of today's panels appearing on or leaving the session bus. Passive:
// a match rule on the bus, no polling.
#pragma once

#include <QObject>

class QDBusServiceWatcher;

namespace vardeck::core {

class TrayHostWatcher : public QObject {
    Q_OBJECT

public:
    explicit TrayHostWatcher(QObject* parent = nullptr);

signals:
    // The watcher service changed hands; ask the toolkit again whether a
    // tray exists (QSystemTrayIcon::isSystemTrayAvailable()).
    void changed();

private:
    QDBusServiceWatcher* m_watcher = nullptr;
};

} // namespace vardeck::core
