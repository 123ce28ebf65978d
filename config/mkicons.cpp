// Build tool: draws the icons that ship in Icons/ (the shell icon and the
// playlist-line icon are chosen among them) and writes them as ICO files,
// 48 pixels square, into the folder named on the command line.
#include "widgets/glyphs.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

namespace {

struct IconDesign {
    const char* file;
    vardeck::widgets::Glyph glyph;
    QColor background;
};

const IconDesign Designs[] = {
    {"Disc.ico", vardeck::widgets::Glyph::Disc, QColor(32, 96, 200)},
    {"Equalizer.ico", vardeck::widgets::Glyph::Equalizer, QColor(0, 128, 64)},
    {"Play.ico", vardeck::widgets::Glyph::Play, QColor(200, 64, 32)},
};

QImage drawIcon(const IconDesign& design, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(design.background);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    const double margin = size / 5.0;
    vardeck::widgets::drawGlyph(painter, design.glyph, QRectF(margin, margin, size - 2 * margin, size - 2 * margin),
                                Qt::white);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ICON-FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    for (const IconDesign& design : Designs) {
        QImageWriter writer(folder.filePath(QLatin1String(design.file)), "ico");
        if (!writer.write(drawIcon(design, 48))) {
            std::fprintf(stderr, "%s: %s\n", design.file, qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
