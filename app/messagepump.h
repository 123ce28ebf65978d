// The message pump that long file operations of the core run (adding a
// folder, loading or saving a list, scanning a song): it lets the window
// answer while they work.
#pragma once

namespace vardeck::core {

// Installs the pump into the media core: each call processes pending Qt
// events, but at most once every 10 ms, so that the thousands of calls made
// while adding a big folder cost next to nothing and the window still gets
// its events well within 100 ms. Commands that change the playlist guard
// themselves against running inside such a call.
void installMessagePump();

} // namespace vardeck::core
