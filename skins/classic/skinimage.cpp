// Skin pictures: header checks before Qt's decoders see the bytes.
#include "skinimage.h"

#include "classicerror.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>

namespace vardeck::skins::classic {
namespace {

// The casts to quint8 matter where char is signed: a byte of 0xFF would otherwise widen to -1 and
// overwrite the higher bytes. Callers must make sure that four bytes exist at the offset.
quint32 le32(const QByteArray& b, int at) {
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 |
           quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24;
}
quint16 le16(const QByteArray& b, int at) {
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}
quint32 be32(const QByteArray& b, int at) {
    return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16 |
           quint32(quint8(b[at + 2])) << 8 | quint32(quint8(b[at + 3]));
}

// 26 bytes reach the end of the core header's bit count, so bmpHeader() can read that form without
// further checks.
bool isBmp(const QByteArray& b) {
    return b.size() >= 26 && b.startsWith("BM");
}
bool isPng(const QByteArray& b) {
    // 24 bytes reach the end of the width and height, which PNG stores big-endian at 16 and 20 in
    // its first chunk.
    return b.size() >= 24 && b.startsWith("\x89PNG\r\n\x1a\n") && b.mid(12, 4) == "IHDR";
}

// BMP layout (little-endian):
//   0 "BM" | 2 file size u32 | 10 pixel data offset u32 | 14 DIB header size u32
//   core header (size 12): 18 width u16 | 20 height u16 | 22 planes | 24 bits u16
//   info header (>= 40):   18 width i32 | 22 height i32 (< 0: top-down) |
//                          26 planes u16 | 28 bits u16 | 30 compression u32
struct BmpHeader {
    qint64 width = 0, height = 0, bits = 0, compression = 0, dataOffset = 0;
};

// Call this only after isBmp() has accepted the bytes. The info form reads up to byte 33 and so
// needs its own length test; a DIB size that is neither 12 nor at least 40 gives nothing.
std::optional<BmpHeader> bmpHeader(const QByteArray& b) {
    BmpHeader h;
    h.dataOffset = le32(b, 10);
    const quint32 dib = le32(b, 14);
    if (dib == 12) {
        h.width = le16(b, 18);
        h.height = le16(b, 20);
        h.bits = le16(b, 24);
    } else if (dib >= 40 && b.size() >= 34) {
        h.width = qint32(le32(b, 18));
        // Widened before abs(), because the lowest 32-bit value has no positive counterpart in 32
        // bits.
        h.height = std::abs(qint64(qint32(le32(b, 22))));
        h.bits = le16(b, 28);
        h.compression = le32(b, 30);
    } else {
        return std::nullopt;
    }
    return h;
}

} // namespace

std::optional<QSize> declaredPictureSize(const QByteArray& bytes) {
    if (isPng(bytes)) {
        const quint32 w = be32(bytes, 16), h = be32(bytes, 20);
        // Clamped rather than cast, so that a huge width does not turn negative and get reported
        // as having no pixels.
        return QSize(int(std::min<quint32>(w, INT32_MAX)), int(std::min<quint32>(h, INT32_MAX)));
    }
    if (isBmp(bytes)) {
        if (const auto h = bmpHeader(bytes))
            return QSize(int(std::clamp<qint64>(h->width, INT32_MIN, INT32_MAX)),
                         int(std::min<qint64>(h->height, INT32_MAX)));
    }
    return std::nullopt;
}

QSize checkedPictureSize(const QByteArray& bytes, const QString& fileName) {
    const auto size = declaredPictureSize(bytes);
    if (!size)
        throw ClassicSkinError(
            QStringLiteral("the picture %1 is neither a BMP nor a PNG").arg(fileName));
    if (size->width() <= 0 || size->height() <= 0)
        throw ClassicSkinError(QStringLiteral("the picture %1 has no pixels").arg(fileName));
    // Both limits are needed: 8192x8192 passes the side test but has 67108864 pixels against the
    // 4194304 allowed, while 8192x512 just fits.
    if (size->width() > MaxPictureSide || size->height() > MaxPictureSide ||
        qint64(size->width()) * size->height() > MaxPicturePixels)
        throw ClassicSkinError(QStringLiteral("the picture %1 is too large (%2x%3)")
                                   .arg(fileName)
                                   .arg(size->width())
                                   .arg(size->height()));
    return *size;
}

QImage decodeSkinPicture(const QByteArray& bytes, const QString& fileName) {
    // Must come first: it throws when a BMP header cannot be read, so the header used below is
    // known to exist, and it bounds the sizes used in the stride sum.
    checkedPictureSize(bytes, fileName);
    if (isBmp(bytes)) {
        // Qt's reader fills the rows a short file lacks with black; a skin
        // cut short in a download must not show as a half-black window.
        const auto h = bmpHeader(bytes);
        // Uncompressed and bit-field rows have a fixed length, so the bytes needed can be worked
        // out. Run-length data has no such length and is left to the decoder.
        const bool packed = h->compression == 0 || h->compression == 3;
        // Rows are padded to 4 bytes: 275 pixels at 24 bits are 825 bytes, and (6600 + 31) / 32 *
        // 4 gives 828.
        const qint64 stride = (h->width * h->bits + 31) / 32 * 4;
        if (packed && h->dataOffset + stride * h->height > bytes.size())
            throw ClassicSkinError(QStringLiteral("the picture %1 is truncated").arg(fileName));
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, isPng(bytes) ? "png" : "bmp");
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw ClassicSkinError(QStringLiteral("the picture %1 cannot be decoded (%2)")
                                   .arg(fileName, reader.errorString()));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace vardeck::skins::classic
