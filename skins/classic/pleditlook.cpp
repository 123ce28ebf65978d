// pledit.txt reader.
#include "pleditlook.h"

#include "skintext.h"

namespace vardeck::skins::classic {
namespace {

// Writes to color only on success, which is how the caller's default survives a bad value.
void readColor(const QString& value, QColor& color) {
    QString digits = value.trimmed();
    if (digits.startsWith('#'))
        digits.remove(0, 1);
    digits.truncate(6);
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    // The length test is needed because a short value such as FFF would still parse, as 000FFF.
    // Cutting to six first lets "#00FF00 green" through as 00FF00.
    if (ok && digits.size() == 6)
        color = QColor::fromRgb(QRgb(rgb));
}

} // namespace

PlaylistLook parsePlaylistLook(const QByteArray& text) {
    PlaylistLook look;
    // Keys not named here are skipped. If a key comes up twice, the later readable value wins, and
    // a blank font name leaves the earlier one in place.
    for (const auto& [key, value] : iniSection(text, QStringLiteral("Text"))) {
        if (key.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0)
            readColor(value, look.normal);
        else if (key.compare(QLatin1String("Current"), Qt::CaseInsensitive) == 0)
            readColor(value, look.current);
        else if (key.compare(QLatin1String("NormalBG"), Qt::CaseInsensitive) == 0)
            readColor(value, look.normalBackground);
        else if (key.compare(QLatin1String("SelectedBG"), Qt::CaseInsensitive) == 0)
            readColor(value, look.selectedBackground);
        else if (key.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0 &&
                 !value.trimmed().isEmpty())
            look.font = value.trimmed().left(255);
    }
    return look;
}

} // namespace vardeck::skins::classic
