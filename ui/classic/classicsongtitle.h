// The title the classic face shows for a song, in its main window's scrolling
// title and in its playlist's lines.
#pragma once

#include <QString>

namespace vardeck::media {
class TMPEGAudio;
}

namespace vardeck::ui::classic {

// "Artist - Title" from the song's shown tag, the title alone without an
// artist, and the file's name without a title (a song without a tag gives
// placeholders, not texts).
QString classicSongTitle(const media::TMPEGAudio& song);

} // namespace vardeck::ui::classic
