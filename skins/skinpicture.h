// Reading a skin's pictures from their files.
#pragma once

#include <QImage>
#include <QString>

namespace vardeck::skins {

// The picture in the file `path`: read by its suffix first, then by its
// content; a null image when neither reads it.
QImage readSkinPicture(const QString& path);

// Whether a reader accepts the file `path`, judged by its header only.
bool canReadSkinPicture(const QString& path);

} // namespace vardeck::skins
