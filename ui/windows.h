// Creation of the program's windows: those needed from the start, in their
// fixed order, and the others on first use.
#pragma once

class QWidget;
class TVardeckClass;

namespace vardeck::core {

// Creates the player layer and the main window over it (which runs its
// creation steps), then the windows the start needs (options, wizard, mixer,
// presets, ripper), hidden, each owned by the main window and reachable
// through its global reference. The others (song information, statistics,
// copy, browser, about, skin wizard, the playlist's small dialogs) are made
// by the commands that first show them, so a start does not pay for windows
// the user may never open. Returns the main window; the caller owns it (and
// through it the layer, player()).
TVardeckClass* createWindows();

// A window made on first use: created hidden, owned by `owner`, put into its
// global reference and handed once to `link` (which connects it to the rest
// of the program and gives it the settings of that moment); later calls
// return the same window, so it keeps its state between showings.
template <typename Form, typename Link>
Form& windowOnFirstUse(Form*& global, QWidget* owner, Link&& link) {
    if (!global) {
        global = new Form(owner);
        link(*global);
    }
    return *global;
}

template <typename Form> Form& windowOnFirstUse(Form*& global, QWidget* owner) {
    return windowOnFirstUse(global, owner, [](Form&) {});
}

} // namespace vardeck::core
