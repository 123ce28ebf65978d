// The main window's modes and place as state and commands: bar mode, stay
// on top, the place at start.
#include "app/shell.h"

#include "app/player.h"
#include "app/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace vardeck::app {

void Shell::toggleBarMode() {
    m_barMode = !m_barMode;
    emit barModeChanged(m_barMode);
}

void Shell::toggleStayOnTop() {
    const bool on = !m_player.settings().values().PlayerStayOnTop;
    m_player.settings().edit([on](TVardeckSettings& s) { s.PlayerStayOnTop = on; });
}

QPoint Shell::startPosition(QSize size) const {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    const TVardeckSettings& s = m_player.settings().values();
    return reachableWindowPosition({s.PositionX, s.PositionY}, size, screens);
}

} // namespace vardeck::app
