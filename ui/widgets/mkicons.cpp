// Build tool: draws the icons that ship in Icons/ (the shell icon and the
// playlist-line icon are chosen among them) and writes them as ICO files,
// 48 pixels square, into the folder named on the command line. With
// --hicolor it draws the program's own icon (the Play design) instead, as
// PNG files at the given sizes in the layout of the desktop's icon theme
// (SIZExSIZE/apps/vardeck.png), for the desktop entry of an install.
#include "ui/widgets/glyphs.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>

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
    vardeck::widgets::drawGlyph(painter, design.glyph,
                                QRectF(margin, margin, size - 2 * margin, size - 2 * margin),
                                Qt::white);
    return image;
}

} // namespace

// The program's icon at each of `sizes` under `theme`.
int writeThemeIcons(const QDir& theme, const QStringList& sizes) {
    const IconDesign& design =
        *std::find_if(std::begin(Designs), std::end(Designs),
                      [](const IconDesign& d) { return d.glyph == vardeck::widgets::Glyph::Play; });
    for (const QString& text : sizes) {
        bool number = false;
        const int size = text.toInt(&number);
        if (!number || size < 8 || size > 1024) {
            std::fprintf(stderr, "not an icon size: %s\n", qPrintable(text));
            return 2;
        }
        const QString folder = theme.filePath(QStringLiteral("%1x%1/apps").arg(size));
        QDir().mkpath(folder);
        QImageWriter writer(folder + QStringLiteral("/vardeck.png"), "png");
        if (!writer.write(drawIcon(design, size))) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(writer.fileName()),
                         qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    const bool theme = argc >= 3 && std::strcmp(argv[1], "--hicolor") == 0;
    if (argc != 2 && !theme) {
        std::fprintf(stderr, "usage: %s ICON-FOLDER\n       %s --hicolor THEME-FOLDER SIZE...\n",
                     argv[0], argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (theme) {
        QStringList sizes;
        for (int i = 3; i < argc; ++i)
            sizes.append(QString::fromLocal8Bit(argv[i]));
        return writeThemeIcons(QDir(QString::fromLocal8Bit(argv[2])), sizes);
    }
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
