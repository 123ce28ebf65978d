// The main window's creation, start-up sequence, remote commands and close.
#include "core/mixerUnit.h"

void TVardeckClass::FormCreate() {}
