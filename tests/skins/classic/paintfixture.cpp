// Test helper: classic skin folders and the expected-picture canvas.
#include "paintfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace vardeck::test::classic {

using skins::classic::ClassicSkin;

// Loads a skin folder into a ClassicSkin, builds expected pictures from its sprites and describes
// where two pictures differ. loadSkinFolder brings the pictures to one 32-bit format, which
// Canvas::put relies on when it copies raw pixel values. firstDifference then compares the
// painter's result with the canvas, and its empty string means equality.
QString classicSkinsDir() {
    return QStringLiteral(VARDECK_CLASSIC_SKINS_DIR);
}

ClassicSkin loadSkinFolder(const QString& folder) {
    ClassicSkin skin;
    skin.name = QFileInfo(folder).fileName();
    const QDir dir(folder);
    // The listing is sorted by name and insert replaces, so with both main.bmp and main.png in a
    // folder the .png is the one kept.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files)) {
        const QString suffix = file.suffix().toLower();
        if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp"))
            continue;
        QImage image(file.filePath());
        // An unreadable picture is left out, so the fall-backs below treat it as missing. The
        // conversion matters because Canvas::put reads rows as QRgb, which would misread a palette
        // picture.
        if (!image.isNull())
            skin.pictures.insert(file.completeBaseName().toLower(),
                                 image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // Decided after the loop, when the whole folder has been seen. If volume is missing too, a
    // null picture is stored and copies nothing.
    if (!skin.pictures.contains(QStringLiteral("balance")))
        skin.pictures.insert(QStringLiteral("balance"),
                             skin.pictures.value(QStringLiteral("volume")));
    if (!skin.pictures.contains(QStringLiteral("nums_ex")))
        skin.pictures.insert(QStringLiteral("nums_ex"),
                             skin.pictures.value(QStringLiteral("numbers")));

    QFile vis(dir.filePath(QStringLiteral("viscolor.txt")));
    if (vis.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Not anchored at the end, so a remark after the third number does no harm.
        const QRegularExpression triple(
            QStringLiteral("^\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)"));
        int index = 0;
        // Lines without three numbers use up no index, and reading stops after 24 colours. Without
        // the file the colours stay as a new ClassicSkin has them.
        while (!vis.atEnd() && index < 24) {
            const auto match = triple.match(QString::fromLatin1(vis.readLine()));
            if (match.hasMatch())
                skin.visColors[index++] =
                    QColor(match.captured(1).toInt(), match.captured(2).toInt(),
                           match.captured(3).toInt());
        }
    }
    QFile pledit(dir.filePath(QStringLiteral("pledit.txt")));
    if (pledit.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&pledit);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            const int eq = line.indexOf(QLatin1Char('='));
            // Drops section headings and blank lines. Sections are not told apart, and a repeated
            // key keeps its last value.
            if (eq < 0)
                continue;
            const QString key = line.left(eq).trimmed().toLower();
            const QString value = line.mid(eq + 1).trimmed();
            // The '#' is optional in the file: 00FF00 and #00FF00 give the same colour. For the
            // font key this colour is not used.
            const QColor colour(value.startsWith(QLatin1Char('#')) ? value
                                                                   : QLatin1Char('#') + value);
            if (key == QLatin1String("normal"))
                skin.playlist.normal = colour;
            else if (key == QLatin1String("current"))
                skin.playlist.current = colour;
            else if (key == QLatin1String("normalbg"))
                skin.playlist.normalBackground = colour;
            else if (key == QLatin1String("selectedbg"))
                skin.playlist.selectedBackground = colour;
            else if (key == QLatin1String("font"))
                skin.playlist.font = value;
        }
    }
    return skin;
}

Canvas::Canvas(QSize size) : m_image(size, QImage::Format_ARGB32_Premultiplied) {
    // A new QImage has undefined contents; the fill makes untouched parts opaque black.
    m_image.fill(Qt::black);
}

// Copies without blending, so a transparent source pixel replaces what was there. A name the skin
// lacks gives a null picture whose rectangle contains no point. A picture assigned through image()
// must have 32 bits per pixel too.
void Canvas::put(const ClassicSkin& skin, const char* picture, QRect source, QPoint at) {
    const QImage image = skin.pictures.value(QString::fromLatin1(picture));
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QPoint from = source.topLeft() + QPoint(x, y);
            const QPoint to = at + QPoint(x, y);
            // The stored (premultiplied) values, copied as they are.
            if (image.rect().contains(from) && m_image.rect().contains(to))
                reinterpret_cast<QRgb*>(m_image.scanLine(to.y()))[to.x()] =
                    reinterpret_cast<const QRgb*>(image.constScanLine(from.y()))[from.x()];
        }
}

void Canvas::fill(QRect area, QRgb colour) {
    // QRect's bottom and right are the last row and column inside it, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (m_image.rect().contains(x, y))
                m_image.setPixel(x, y, colour);
}

QString firstDifference(const QImage& actual, const QImage& expected, QRect area) {
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    // Both go to one format, so a different storage format alone is no difference. Alpha is still
    // compared.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    if (area.isNull())
        area = a.rect();
    // Row by row, so the topmost difference is reported, and the leftmost in its row. A given area
    // is not clipped and must lie within the pictures.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != e.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(e.pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

} // namespace vardeck::test::classic
