// Decoding a classic skin's BMP and PNG pictures from their bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace vardeck::skins::classic {

// The largest picture decoded: classic sprites sheets are a few hundred
// pixels a side; double-size skins twice that.
inline constexpr int MaxPictureSide = 8192;
inline constexpr qint64 MaxPicturePixels = 4 * 1024 * 1024;
// All pictures of one skin together (a classic skin has about 400 000).
inline constexpr qint64 MaxSkinPixels = 12 * 1024 * 1024;

// The width and height a BMP or PNG header declares (a BMP's height made
// positive), without decoding; nothing when the bytes are neither.
std::optional<QSize> declaredPictureSize(const QByteArray& bytes);

// The size `bytes` declare, checked against the bounds above. Throws
// ClassicSkinError as decodeSkinPicture() does for what it checks.
QSize checkedPictureSize(const QByteArray& bytes, const QString& fileName);

// The picture in `bytes` (BMP at 1, 4, 8, 16, 24 or 32 bits, RLE or not, or
// PNG), in QImage::Format_ARGB32_Premultiplied. The declared size is checked
// before any pixel is decoded. Throws ClassicSkinError naming `fileName`:
// "the picture main.bmp is neither a BMP nor a PNG", "... is too large
// (40000x40000)", "... is truncated", "... cannot be decoded".
QImage decodeSkinPicture(const QByteArray& bytes, const QString& fileName);

} // namespace vardeck::skins::classic
