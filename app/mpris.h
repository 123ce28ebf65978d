// Mpris: the player on the session bus as org.mpris.MediaPlayer2.vardeck,
// the freedesktop media-player interface that media keys, the desktop's
// sound menu and playerctl speak. It acts only through the player layer and
// sends PropertiesChanged for every change the player reports; nothing
// polls, so an idle player stays asleep.
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

#include <functional>

namespace vardeck::app {

class Player;

class Mpris : public QObject {
    Q_OBJECT

public:
    static constexpr const char* ServiceName = "org.mpris.MediaPlayer2.vardeck";
    static constexpr const char* ObjectPath = "/org/mpris/MediaPlayer2";

    // `raise` brings the main window to the front (Raise).
    Mpris(Player& player, std::function<void()> raise, QObject* parent = nullptr);
    ~Mpris() override;

    // Registers on `bus` as ServiceName, or, when another player holds that
    // name, as ServiceName + ".instance<pid>". False when the bus is not
    // there or refuses both.
    bool registerOn(QDBusConnection bus);
    QString serviceName() const { return m_serviceName; }

    Player& player() { return m_player; }
    void raise() {
        if (m_raise)
            m_raise();
    }

    // Sends PropertiesChanged for `interface` with `changed`.
    void sendPropertiesChanged(const QString& interface, const QVariantMap& changed);

private:
    Player& m_player;
    std::function<void()> m_raise;
    QString m_serviceName;
    QDBusConnection m_bus{QString()};
};

} // namespace vardeck::app
