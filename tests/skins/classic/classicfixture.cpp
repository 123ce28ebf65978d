// Classic skin fixtures.
#include "classicfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace vardeck::test {

// The archive is built on disk in a temporary folder and read back whole; the folder is deleted
// when the function returns. If the archive can't be opened, the running test is marked failed and
// the result is an empty array.
QByteArray makeZip(const ArchiveEntries& entries) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("skin.zip"));
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    if (!archive)
        return {};
    for (const auto& [name, bytes] : entries) {
        // The last argument, 0, leaves the buffer owned by the caller, and libzip reads it only at
        // zip_close, so `entries` must stay alive and unchanged until then.
        zip_source_t* source =
            zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry instead of failing.
        EXPECT_GE(zip_file_add(archive, name.toUtf8().constData(), source,
                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE),
                  0)
            << name.toStdString();
    }
    // Nothing reaches the disk before this call, so it must come before the file is read.
    EXPECT_EQ(zip_close(archive), 0);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT_TRUE leaves only this helper; the calling test carries on with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

namespace {

// Low byte first, as BMP stores its numbers: 0x1234 becomes 34 12.
void put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& b, qint64 v) {
    put16(b, int(v & 0xFFFF));
    put16(b, int((v >> 16) & 0xFFFF));
}

} // namespace

QByteArray makeBmp(const QImage& source, int bits) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QVector<QRgb> palette;
    // Colours take palette indices in order of first appearance, scanning from the top left.
    if (bits <= 8)
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!palette.contains(image.pixel(x, y)))
                    palette.append(image.pixel(x, y));
    const int colours = bits <= 8 ? (1 << bits) : 0;
    // Rows are padded to a multiple of four bytes: 5 pixels at 4 bits are 20 bits, (20 + 31) / 32
    // * 4 = 4 bytes.
    const int stride = (image.width() * bits + 31) / 32 * 4;
    // Pixels follow the two headers and the full palette: at 8 bits, 14 + 40 + 1024 = 1078.
    const int offset = 14 + 40 + 4 * colours;
    QByteArray b("BM");
    put32(b, offset + stride * image.height());
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, image.width());
    put32(b, image.height());
    put16(b, 1);
    put16(b, bits);
    put32(b, 0); // no compression
    put32(b, stride * image.height());
    put32(b, 2835);
    put32(b, 2835);
    put32(b, colours);
    put32(b, 0);
    for (int i = 0; i < colours; ++i) {
        // Slots beyond the image's own colours are filled with black, since the header promises
        // all of them.
        const QRgb c = i < palette.size() ? palette[i] : 0;
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append('\0');
    }
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (bits == 24) {
                row[3 * x] = char(qBlue(c));
                row[3 * x + 1] = char(qGreen(c));
                row[3 * x + 2] = char(qRed(c));
                continue;
            }
            const int index = int(palette.indexOf(c));
            const int bit = x * bits;
            // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0, sharing one byte.
            row[bit / 8] = char(quint8(row[bit / 8]) | (index << (8 - bits - bit % 8)));
        }
        b.append(row);
    }
    return b;
}

QString audaciousSkin(const QString& name) {
    return QStringLiteral("/usr/share/audacious/Skins/") + name;
}

ArchiveEntries folderEntries(const QString& folder, const QString& prefix) {
    ArchiveEntries entries;
    // Sorting by name keeps the entry order repeatable; subfolders are not entered.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        QFile in(file.filePath());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        // The prefix is joined as it stands, so a folder prefix must bring its own separator.
        entries.emplace_back(prefix + file.fileName(), in.readAll());
    }
    return entries;
}

} // namespace vardeck::test
