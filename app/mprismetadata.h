// The MPRIS Metadata of the current song: what the player shows of it, in
// the interface's keys (xesam:*, mpris:*).
#pragma once

#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>

namespace vardeck::media {
class TMPEGAudio;
}

namespace vardeck::app {

// A station's title split where it sends "Artist - Title"; artist empty
// when the title has no such dash (or nothing on one side of it).
struct StreamTitleParts {
    QString artist;
    QString title;
};
StreamTitleParts splitStreamTitle(const QString& streamTitle);

struct SongFacts {
    QDBusObjectPath trackId;
    QString file;         // path or address of the current song
    qlonglong length = 0; // microseconds; 0 unknown
    QString streamTitle;  // the station's current title (streams)
    QString artUrl;       // the cover picture's address; empty for none
};

// The metadata of `song` (the current song, analysed from facts.file). A
// file shows the tag the player shows (the setting ShownTag: ID3v2 where the
// file has one, else ID3v1), its texts whole, not cut as the labels are; an
// untagged file is titled by its file name. A stream shows the station's
// title (split into artist and title), else the title its list gave it,
// else its address.
QVariantMap songMetadata(const media::TMPEGAudio& song, const SongFacts& facts);

} // namespace vardeck::app
