// The classic face's song titles.
#include "ui/classic/classicsongtitle.h"

#include "media/mpegaudio.h"

namespace vardeck::ui::classic {

// Decodes the song's byte strings from the local 8-bit encoding and falls back to the path's last
// part.
QString classicSongTitle(const media::TMPEGAudio& song) {
    const QString title =
        song.HasShownTag() ? QString::fromLocal8Bit(song.GetTitle().c_str()).trimmed() : QString();
    const QString artist = QString::fromLocal8Bit(song.GetArtist().c_str()).trimmed();
    // The artist is read without the tag check, but an untagged song has an empty title and leaves
    // here.
    if (title.isEmpty())
        return QString::fromLocal8Bit(song.FileName().c_str()).section(QLatin1Char('/'), -1);
    return artist.isEmpty() ? title : artist + QStringLiteral(" - ") + title;
}

} // namespace vardeck::ui::classic
