// Expansion of the "%1" ... "%10" title templates.
#include "app/titleformat.h"

#include "media/codepage.h"

#include <algorithm>

namespace vardeck::core {

namespace {

using app::SongField;

// The main window's numbering: %9 the folder, %10 the name.
constexpr app::PlaceholderTable TitlePlaceholders = {
    SongField::Literal, SongField::Artist,  SongField::Title, SongField::Album,
    SongField::Year,    SongField::Comment, SongField::Genre, SongField::Duration,
    SongField::Number,  SongField::Folder,  SongField::Name,
};

} // namespace

TitleTemplate::TitleTemplate(const QString& text) : m_template(text, TitlePlaceholders) {}

bool TitleTemplate::uses(int n) const {
    return n >= 1 && n <= 10 && m_template.uses(TitlePlaceholders[std::size_t(n)]);
}

QString TitleTemplate::expand(const TitleValues& values) const {
    return m_template.expand(values);
}

QString expandTitleTemplate(const QString& text, const TitleValues& values) {
    return TitleTemplate(text).expand(values);
}

QString fileNameForTitle(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString fromRecordText(std::string_view bytes) {
    // Most tags are plain ASCII: no need for the code page converter then.
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return QString::fromStdString(media::tagTextUtf8(bytes));
}

} // namespace vardeck::core
