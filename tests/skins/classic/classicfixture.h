// Test-time classic skin fixtures: zip archives, BMPs of any depth, and the
// classic skins Debian's audacious-plugins-data installs.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace vardeck::test {

using ArchiveEntries = std::vector<std::pair<QString, QByteArray>>;

// A zip archive of `entries`, names stored exactly as given (backslashes,
// '..' and all), deflated.
QByteArray makeZip(const ArchiveEntries& entries);

// Writes `bytes` to `path`.
void writeFile(const QString& path, const QByteArray& bytes);

// A BMP of `image` at `bits` (1, 4, 8 or 24) per pixel, written by hand:
// an info header, a palette of the image's colours for 1-8 bits, rows
// bottom-up. The image must have at most 2^bits colours.
QByteArray makeBmp(const QImage& image, int bits);

// The folder of one of Debian's classic skins ("Ivory", "Default"...).
QString audaciousSkin(const QString& name);

// The files of a skin folder as archive entries under `prefix`.
ArchiveEntries folderEntries(const QString& folder, const QString& prefix = {});

} // namespace vardeck::test
