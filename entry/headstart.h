// The head start of a command-line song: when the first instance is started
// with one song file, a decoder player is started with the decoder settings
// of vardeck.ini and given the song before the user interface is loaded; the
// player's thread opens and plays it while the toolkit loads, and the
// interface then adopts the running player (audio/startedplayer.h). Free of
// the toolkit: it runs in the program entry.
#pragma once

#include "audio/startedplayer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardeck::core {

// The song the first instance's arguments ask to open and play, when a head
// start may play it: the first argument, no "/INSTALL" among them and no
// "/ADD" before it, naming an existing regular file with the extension of an
// MPEG audio file (".mp1", ".mp2", ".mp3", any case). Anything else (playlists,
// addresses, other files) is left to the user interface.
std::optional<std::string> headStartSong(const std::vector<std::string>& arguments);

// Reads the decoder settings of `iniPath`, loads the decoder library at
// `libraryPath` (a few milliseconds: its loading and the toolkit's would
// take turns anyway, one loader lock serves both), starts a player, sends
// it the settings (and the output named by VARDECK_OUTPUT), then asks it to
// open and play `song`. Returns once the sound outputs are loaded and the
// song is open (at most 100 ms later): the toolkit's loading, which follows,
// would otherwise hold those loads back. Whatever fails leaves healthy()
// false.
// Declines (healthy() false, nothing loaded) when a setting cannot be given
// as the settings load would leave it (the equalizer with the logarithmic
// curve: the load sends the linear one first).
std::unique_ptr<TStartedPlayer> startHeadStart(const std::string& song, const std::string& iniPath,
                                               const std::string& libraryPath);

} // namespace vardeck::core
