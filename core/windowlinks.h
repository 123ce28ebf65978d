// Links the song information, statistics, copy and browser windows to the
// player layer: the commands that open them and what each window needs of
// the rest of the program.
#pragma once

class TVardeckClass;

namespace vardeck::app {
class Player;
}

namespace vardeck::core {

// Called once, after every window exists.
void linkSongWindows(TVardeckClass& mainWindow, app::Player& player);

} // namespace vardeck::core
