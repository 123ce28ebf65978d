// Creation of the program's nineteen windows, in their fixed order.
#pragma once

class TVardeckClass;

namespace vardeck::core {

// Creates the player layer and the main window over it (which runs its
// creation steps), then the 18 other windows, hidden, each owned by the main
// window and reachable through its global reference. Returns the main
// window; the caller owns it (and through it the layer, player()).
TVardeckClass* createWindows();

} // namespace vardeck::core
