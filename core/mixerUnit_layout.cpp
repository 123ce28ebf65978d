// The main window's controls, pages and skin.
#include "core/mixerUnit.h"

void TVardeckClass::createControls() {}
