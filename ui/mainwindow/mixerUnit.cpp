// The main window's construction: controls first, then the creation steps.
#include "ui/mainwindow/mixerUnit.h"

#include "app/player.h"

TVardeckClass* VardeckClass = nullptr;

TVardeckClass::TVardeckClass(vardeck::app::Player* player, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), m_player(player ? player : new vardeck::app::Player({}, this)) {
    setObjectName("VardeckClass");
    createControls();
    createWindowBehaviour();
    connectPlaylistCommands();
    FormCreate();
    connectPlayerControls();
    connectPlayerEvents();
}

TVardeckClass::~TVardeckClass() {
    if (VardeckClass == this)
        VardeckClass = nullptr;
}

const TVardeckSettings& TVardeckClass::settings() const { return m_player->settings().values(); }
