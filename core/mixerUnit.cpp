// The main window's construction: controls first, then the creation steps.
#include "core/mixerUnit.h"

// Assembles the main window over a player that is passed in or, when null, created as the window's
// child and so deleted with it.
TVardeckClass* VardeckClass = nullptr;

TVardeckClass::TVardeckClass(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
    setObjectName("VardeckClass");
    createControls();
    connectPlaylistCommands();
    FormCreate();
    connectPlayerControls();
    connectPlayerEvents();
}

TVardeckClass::~TVardeckClass() {
    if (VardeckClass == this)
        VardeckClass = nullptr;
}
