// The main window's modes as state and commands: bar mode and stay on top.
#include "app/shell.h"

#include "app/player.h"

namespace vardeck::app {

void Shell::toggleBarMode() {
    m_barMode = !m_barMode;
    emit barModeChanged(m_barMode);
}

void Shell::toggleStayOnTop() {
    const bool on = !m_player.settings().values().PlayerStayOnTop;
    m_player.settings().edit([on](TVardeckSettings& s) { s.PlayerStayOnTop = on; });
}

} // namespace vardeck::app
