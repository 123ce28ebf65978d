// Links the song information, statistics, copy and browser windows to the
// player layer: the commands that open them and what each window needs of
// the rest of the program.
#pragma once

class TVardeckClass;

namespace vardeck::app {
class Player;
}

namespace vardeck::core {

// Sets the commands that open these windows; each window is made, linked
// and given the settings of that moment the first time its command runs.
// Called once, after the main window exists.
void linkSongWindows(TVardeckClass& mainWindow, app::Player& player);

} // namespace vardeck::core
