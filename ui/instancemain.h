// The entry of the program's user-interface library: the first instance's
// whole run. The executable (main.cpp) loads the library and calls it only
// when no instance answered, so a second start never loads the toolkit.
#pragma once

// The library's file name, looked up beside the executable.
#define VARDECK_UI_LIBRARY "libvardeck_ui.so"
// The entry's symbol name and type.
#define VARDECK_UI_ENTRY "vardeck_run_instance"

class TStartedPlayer;
using VardeckRunInstance = int (*)(int argc, char** argv, TStartedPlayer* headStart);

extern "C" {
// Runs the first instance with the process's arguments: creates the windows,
// listens for later starts and runs the loop. Returns the exit code.
// `headStart`, owned by the call from now on, is the command-line song that
// the entry started already (null when it did not): the decoder takes it
// over, or drops it and starts the song the usual way.
__attribute__((visibility("default"))) int vardeck_run_instance(int argc, char** argv,
                                                                TStartedPlayer* headStart);
}
