// Metadata of the current song for the media-player interface.
#include "app/mprismetadata.h"

#include "media/codepage.h"
#include "media/genres.h"
#include "media/mpegaudio.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace vardeck::app {

namespace {

// Tag texts as the window shows them: ID3v2 values are UTF-8, ID3v1 values
// bytes of the code page (or UTF-8 that a tagger wrote there).
QString tagText(const std::string& bytes) {
    return QString::fromStdString(media::tagTextUtf8(bytes)).trimmed();
}

void putText(QVariantMap& data, const char* key, const QString& value) {
    if (!value.isEmpty())
        data.insert(QLatin1String(key), value);
}

// For the keys that the interface defines as lists of strings. The text becomes a single entry and
// is not split, so two artists in one tag field stay together.
void putList(QVariantMap& data, const char* key, const QString& value) {
    if (!value.isEmpty())
        data.insert(QLatin1String(key), QStringList{value});
}

QString genreText(const media::TMPEGAudio& song) {
    // An ID3v2 genre outside the table is shown by its own name.
    if (song.ShowsId3v2() && !song.Id3v2->genre.empty())
        return tagText(song.Id3v2->genre);
    // A genre number past the end of the table yields an empty text, which putList() then leaves
    // out.
    return song.GetGenre() < media::GenreNames.size() ? tagText(song.GetGenreName()) : QString();
}

void putTag(QVariantMap& data, const media::TMPEGAudio& song) {
    putText(data, "xesam:title", tagText(song.GetTitle()));
    putList(data, "xesam:artist", tagText(song.GetArtist()));
    putText(data, "xesam:album", tagText(song.GetAlbum()));
    putText(data, "xesam:contentCreated", tagText(song.GetYear()));
    putList(data, "xesam:genre", genreText(song));
    putList(data, "xesam:comment", tagText(song.GetComment()));
    // Track 0 counts as no track number and is omitted.
    if (const unsigned track = song.GetTrack(); track > 0)
        data.insert(QStringLiteral("xesam:trackNumber"), int(track));
}

void putStream(QVariantMap& data, const media::TMPEGAudio& song, const SongFacts& facts) {
    // What the station sends now wins over the title from the list. The early return matters,
    // since the insert further down would replace the title set here.
    if (!facts.streamTitle.trimmed().isEmpty()) {
        const StreamTitleParts parts = splitStreamTitle(facts.streamTitle);
        putText(data, "xesam:title", parts.title);
        putList(data, "xesam:artist", parts.artist);
        return;
    }
    const QString listed = QString::fromStdString(song.ListedTitle).trimmed();
    putText(data, "xesam:title", listed.isEmpty() ? facts.file : listed);
}

} // namespace

StreamTitleParts splitStreamTitle(const QString& streamTitle) {
    const QString title = streamTitle.trimmed();
    // The first dash with a blank on both sides splits: "A - B - C" gives artist "A" and title "B
    // - C", while "Up-Beat" stays whole. Because the text is trimmed beforehand, "Artist - " has
    // become "Artist -" and is returned whole as the title.
    const qsizetype dash = title.indexOf(QStringLiteral(" - "));
    if (dash < 0)
        return {{}, title};
    const QString artist = title.left(dash).trimmed();
    const QString rest = title.mid(dash + 3).trimmed();
    if (artist.isEmpty() || rest.isEmpty())
        return {{}, title};
    return {artist, rest};
}

QVariantMap songMetadata(const media::TMPEGAudio& song, const SongFacts& facts) {
    QVariantMap data;
    data.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(facts.trackId));
    // Without a current song the map holds the track id alone.
    if (facts.file.isEmpty())
        return data;
    if (facts.length > 0)
        data.insert(QStringLiteral("mpris:length"), facts.length);
    data.insert(QStringLiteral("xesam:url"),
                QUrl::fromUserInput(facts.file).toString(QUrl::FullyEncoded));
    putText(data, "mpris:artUrl", facts.artUrl);
    // One branch alone supplies the title, and streams are tested first, so a tag is not consulted
    // for them. The file name loses only its last suffix: "Song.live.mp3" is shown as "Song.live".
    if (song.IsInternet())
        putStream(data, song, facts);
    else if (song.HasShownTag())
        putTag(data, song);
    else
        putText(data, "xesam:title", QFileInfo(facts.file).completeBaseName());
    return data;
}

} // namespace vardeck::app
