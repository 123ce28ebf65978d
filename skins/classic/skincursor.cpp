// .cur reader: the directory by hand, the picture by Qt's ICO reader.
#include "skincursor.h"

#include <QBuffer>
#include <QImageReader>

namespace vardeck::skins::classic {

// Layout (little-endian): 0 reserved u16 = 0 | 2 type u16 (1 icon, 2 cursor) |
// 4 count u16 | 6 entries of 16 bytes: width u8 | height u8 | colours u8 |
// reserved u8 | hot spot x u16 | hot spot y u16 | bytes u32 | offset u32.
// An icon file is the same with planes and bit count where the hot spot is.
std::optional<CursorPicture> parseCursorFile(const QByteArray& bytes) {
    auto u16 = [&](int at) { return int(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); };
    if (bytes.size() < 22 || u16(0) != 0 || u16(2) != 2 || u16(4) < 1 || u16(4) > 64)
        return std::nullopt;
    const QPoint hotSpot(u16(10), u16(12));
    // Qt's ICO reader takes the pictures; it may refuse the cursor type, and
    // it ignores the hot spot fields either way, so it is shown an icon.
    QByteArray asIcon = bytes;
    asIcon[2] = 1;
    QBuffer buffer(&asIcon);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.width() > 256 || image.height() > 256)
        return std::nullopt;
    return CursorPicture{image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                         QPoint(std::min(hotSpot.x(), image.width() - 1),
                                std::min(hotSpot.y(), image.height() - 1))};
}

} // namespace vardeck::skins::classic
