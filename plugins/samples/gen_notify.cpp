// gen_notify: a general purpose plug-in that shows a desktop notification
// (freedesktop notification service on the session bus) with the title of
// each song that starts. It asks the host through its window's
// send_message, as a plug-in of the convention does, on a timer of the
// user-interface thread.
#include "vardeck/winamp_plugin.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How often the host is asked what plays, in milliseconds.
constexpr int PollInterval = 300;

struct NotifySettings {
    bool enabled = true;
    int seconds = 5;
};

QSettings store() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vardeck"),
                     QStringLiteral("gen_notify"));
}

NotifySettings readSettings() {
    QSettings s = store();
    return {s.value(QStringLiteral("Enabled"), true).toBool(),
            s.value(QStringLiteral("Seconds"), 5).toInt()};
}

winampGeneralPurposePlugin plugin{};

// Watches the host and notifies when a song starts: playing begins, or
// another title plays.
class SongWatcher : public QObject {
public:
    SongWatcher() {
        m_settings = readSettings();
        m_timer.setInterval(PollInterval);
        connect(&m_timer, &QTimer::timeout, this, &SongWatcher::poll);
        m_timer.start();
    }
    NotifySettings& settings() { return m_settings; }

private:
    intptr_t ask(intptr_t wparam, intptr_t request) {
        auto* window = static_cast<vardeck_window*>(plugin.hwndParent);
        return window && window->send_message
                   ? window->send_message(window, WM_WA_IPC, wparam, request)
                   : 0;
    }

    void poll() {
        const bool playing = ask(0, IPC_ISPLAYING) == 1;
        QString title;
        if (playing) {
            const auto* text =
                reinterpret_cast<const char*>(ask(ask(0, IPC_GETLISTPOS), IPC_GETPLAYLISTTITLE));
            title = text ? QString::fromUtf8(text) : QString();
        }
        if (playing && (!m_playing || title != m_title) && !title.isEmpty() && m_settings.enabled)
            notify(title);
        m_playing = playing;
        m_title = title;
    }

    void notify(const QString& title) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        call << QStringLiteral("Vardeck") << uint(0) << QStringLiteral("audio-x-generic") << title
             << QString() << QStringList() << QVariantMap() << m_settings.seconds * 1000;
        // Sent without waiting for an answer: a slow or missing service never
        // holds up the player.
        QDBusConnection::sessionBus().send(call);
    }

    QTimer m_timer;
    NotifySettings m_settings;
    bool m_playing = false;
    QString m_title;
};

SongWatcher* watcher = nullptr;

int init() {
    watcher = new SongWatcher;
    return 0;
}

void config() {
    if (!watcher)
        return;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Song Notifications"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* enabled =
        new QCheckBox(QStringLiteral("Show the title of each song that starts"), &dialog);
    enabled->setChecked(watcher->settings().enabled);
    layout->addWidget(enabled);
    layout->addWidget(new QLabel(QStringLiteral("Seconds on screen"), &dialog));
    auto* seconds = new QSpinBox(&dialog);
    seconds->setRange(1, 60);
    seconds->setValue(watcher->settings().seconds);
    layout->addWidget(seconds);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    watcher->settings() = {enabled->isChecked(), seconds->value()};
    QSettings s = store();
    s.setValue(QStringLiteral("Enabled"), enabled->isChecked());
    s.setValue(QStringLiteral("Seconds"), seconds->value());
}

void quit() {
    delete watcher;
    watcher = nullptr;
}

} // namespace

extern "C" WINAMP_EXPORT winampGeneralPurposePlugin* winampGetGeneralPurposePlugin() {
    plugin.version = GPPHDR_VER;
    plugin.description = "Song Notifications";
    plugin.init = init;
    plugin.config = config;
    plugin.quit = quit;
    return &plugin;
}
