// The file browser's line template.
#include "browser/linetemplate.h"

#include "media/codepage.h"
#include "media/mpegaudio.h"

namespace vardeck::browser {

namespace {

// Turns one analysed song into the values a browser line shows, and those into the line itself.
// The constructor fixes the numbering, valuesOf gathers the values and expand hands them to the
// same template. Tag texts go through recordText for conversion from their code page, where a null
// code page selects the default one.
QString recordText(const std::string& bytes, const char* codePage) {
    return QString::fromStdString(
        media::tagTextUtf8(bytes, codePage ? codePage : media::DefaultCodePage));
}

using app::SongField;

// The browser's numbering: %9 the name, %10 the folder, %0 nothing.
constexpr app::PlaceholderTable LinePlaceholders = {
    SongField::Nothing, SongField::Artist,  SongField::Title,  SongField::Album,
    SongField::Year,    SongField::Comment, SongField::Genre,  SongField::Duration,
    SongField::Number,  SongField::Name,    SongField::Folder,
};

} // namespace

LineTemplate::LineTemplate(const QString& text) : m_template(text, LinePlaceholders) {}

LineValues LineTemplate::valuesOf(const media::TMPEGAudio& song, int index, const QString& path,
                                  const char* codePage) const {
    LineValues values;
    // A tag text is converted only if the template uses its field, which saves work on long
    // listings. Values gathered by one template may therefore lack fields that another one shows.
    if (m_template.uses(SongField::Artist))
        values.artist = recordText(song.GetArtist(), codePage);
    if (m_template.uses(SongField::Title))
        values.title = recordText(song.GetTitle(), codePage);
    if (m_template.uses(SongField::Album))
        values.album = recordText(song.GetAlbum(), codePage);
    if (m_template.uses(SongField::Year))
        values.year = recordText(song.GetYear(), codePage);
    if (m_template.uses(SongField::Comment))
        values.comment = recordText(song.GetComment(), codePage);
    if (m_template.uses(SongField::Genre))
        values.genre = recordText(song.GetGenreName(), codePage);
    // These need no conversion, so they are set without asking the template.
    values.duration = song.Data.Duration;
    values.number = index + 1;
    values.path = path;
    return values;
}

QString LineTemplate::expand(const LineValues& values) const {
    return m_template.expand(values);
}

} // namespace vardeck::browser
