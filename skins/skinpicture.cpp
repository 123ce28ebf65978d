// Skin pictures: the suffix's reader first, then detection by content.
#include "skins/skinpicture.h"

#include <QFileInfo>
#include <QImageReader>

namespace vardeck::skins {

namespace {

// A skin's pictures are bitmaps as a rule, a format the toolkit reads itself:
// read by the file's suffix first, which does not load every image plug-in
// to ask whether it reads the file (and keep them all mapped); a picture in
// another format, or with a misleading suffix, is still found by content.
void readBySuffix(QImageReader& reader, const QString& path) {
    reader.setFileName(path);
    reader.setFormat(QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

} // namespace

QImage readSkinPicture(const QString& path) {
    QImageReader reader;
    readBySuffix(reader, path);
    QImage picture = reader.read();
    return picture.isNull() ? QImage(path) : picture;
}

bool canReadSkinPicture(const QString& path) {
    QImageReader bySuffix;
    readBySuffix(bySuffix, path);
    return bySuffix.canRead() || QImageReader(path).canRead();
}

} // namespace vardeck::skins
