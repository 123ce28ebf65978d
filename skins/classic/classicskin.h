// A classic skin (a .wsz archive or an unpacked folder of bitmaps and a few
// text files) as the classic face draws it: its pictures by file name, the
// visualiser's colours, the playlist's colours and font, the window shapes.
#pragma once

#include <QColor>
#include <QCursor>
#include <QHash>
#include <QImage>
#include <QPolygon>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace vardeck::skins::classic {

// The playlist window's look, from pledit.txt's [Text] section.
struct PlaylistLook {
    QColor normal{0x00, 0xFF, 0x00};        // Normal: the text of the entries
    QColor current{0xFF, 0xFF, 0xFF};       // Current: the entry that plays
    QColor normalBackground{0, 0, 0};       // NormalBG
    QColor selectedBackground{0, 0, 0xFF};  // SelectedBG
    QString font = QStringLiteral("Arial"); // Font
};

// One window's shape from region.txt: polygons in the window's own
// coordinates at 1x; empty: the window is a plain rectangle.
using Region = QVector<QPolygon>;

struct ClassicSkin {
    // The skin's pictures by base name in lower case without extension
    // ("main", "cbuttons", "titlebar", "text", "numbers", "nums_ex",
    // "posbar", "volume", "balance", "monoster", "playpaus", "shufrep",
    // "eqmain", "eq_ex", "pledit", "gen", "genex", "mb", "video"), each
    // converted to QImage::Format_ARGB32_Premultiplied. After loading,
    // every picture the face needs is present: the classic fall-backs
    // (balance <- volume, nums_ex <- numbers) and then the base skin fill
    // what the skin lacks.
    QHash<QString, QImage> pictures;
    // viscolor.txt: 0 background, 1 dots, 2-17 spectrum bars top to bottom,
    // 18-22 oscilloscope, 23 peak dots.
    std::array<QColor, 24> visColors{};
    PlaylistLook playlist;
    // region.txt by window: "Normal", "WindowShade", "Equalizer",
    // "EqualizerWS" sections.
    QHash<QString, Region> regions;
    // Cursors from *.cur by base name in lower case ("normal", "close",
    // "titlebar", "posbar", "volbal", "eqslid", ...); absent where none.
    QHash<QString, QCursor> cursors;
    // The skin's name: a .wsz file's name without extension, or the folder's.
    QString name;

    const QImage& picture(const QString& baseName) const;
};

} // namespace vardeck::skins::classic
