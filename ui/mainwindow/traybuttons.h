// The five tray speed buttons: Play, Pause, Stop, Prev and Next, each a tray
// icon of its own that runs its command of the command table when clicked.
// Independent of the main tray icon. An icon is made the first time it is
// shown, so that a start with all of them off costs nothing.
#pragma once

#include "config/vardecksettings.h"

#include <QObject>

#include <array>

class QSystemTrayIcon;

namespace vardeck::app {
class CommandTable;
}

namespace vardeck::core {

class TrayButtons : public QObject {
    Q_OBJECT

public:
    enum Button { Play, Pause, Stop, Prev, Next };
    static constexpr int Count = Next + 1;

    explicit TrayButtons(app::CommandTable& commands, QObject* parent = nullptr);
    ~TrayButtons() override;

    // Shows exactly the buttons the settings tick (PlayTrayIcon ...).
    void follow(const TVardeckSettings& settings);
    void setShown(Button button, bool shown);
    bool isShown(Button button) const;
    // The icon of `button`; null until it was first shown.
    QSystemTrayIcon* icon(Button button) const { return m_icons[std::size_t(button)]; }

private:
    app::CommandTable& m_commands;
    std::array<QSystemTrayIcon*, Count> m_icons{};
};

} // namespace vardeck::core
