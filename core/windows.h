// Creation of the program's nineteen windows, in their fixed order.
#pragma once

class TVardeckClass;

namespace vardeck::core {

// Creates the main window (which runs its creation steps) and then the 18
// other windows, hidden, each owned by the main window and reachable through
// its global reference. Returns the main window; the caller owns it.
TVardeckClass* createWindows();

} // namespace vardeck::core
