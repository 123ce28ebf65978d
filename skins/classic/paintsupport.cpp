// Sprite copies and text.bmp's bitmap font.
#include "skins/classic/paintsupport.h"

#include <QList>

namespace vardeck::skins::classic {

// A missing picture comes back as a reference to one shared null image, so callers need no check.
// A found one points into the skin's own table and holds until that table changes.
const QImage& skinPicture(const ClassicSkin& skin, const char* name) {
    static const QImage none;
    const auto found = skin.pictures.constFind(QString::fromLatin1(name));
    return found == skin.pictures.constEnd() ? none : *found;
}

void drawPart(QPainter& painter, const ClassicSkin& skin, const char* picture, QRect source,
              QPoint at) {
    const QImage& image = skinPicture(skin, picture);
    const QRect inside = source.intersected(image.rect());
    if (inside.isEmpty())
        return;
    // A plain copy, as classic players blit their bitmaps: a picture's own
    // alpha does not blend with what lies beneath.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // What was cut off the left or top of the source moves the target by the same amount: a source
    // at x = -2 drawn at 10 puts its first real pixel at 12.
    painter.drawImage(at + (inside.topLeft() - source.topLeft()), image, inside);
}

void drawSprite(QPainter& painter, const ClassicSkin& skin, const sprites::Sprite& sprite) {
    drawPart(painter, skin, sprite.picture, sprite.source, sprite.at);
}

void drawBitmapText(QPainter& painter, const ClassicSkin& skin, const QString& text, QRect area,
                    int offset, bool scroll) {
    const int cellWidth = sprites::textCell.width();
    QList<uint> chars = text.toUcs4();
    // Text that exactly fits stays still, and the separator is added after this test so that it
    // cannot itself start the scrolling.
    const bool runsRound = scroll && chars.size() * cellWidth > area.width();
    if (runsRound)
        chars += QString::fromLatin1(sprites::titleScrollSeparator).toUcs4();
    const int stripWidth = int(chars.size()) * cellWidth;

    painter.save();
    painter.setClipRect(area);
    int x = area.left();
    int index = 0;
    if (runsRound) {
        // The double modulo brings a negative offset into range: with a 100-pixel strip, -1
        // becomes 99. With 5-pixel cells, offset 12 then starts at character 2, shifted 2 pixels
        // left, and the clip hides the cut part.
        const int start = ((offset % stripWidth) + stripWidth) % stripWidth;
        index = start / cellWidth;
        x -= start % cellWidth;
    }
    for (; x <= area.right(); x += cellWidth, ++index) {
        char32_t c = U' ';
        if (runsRound)
            c = chars[index % chars.size()];
        else if (index < chars.size())
            c = chars[index];
        sprites::TextCell cell = sprites::textCellFor(c);
        // A cell outside a small text.bmp is as blank as a space.
        if (!skinPicture(skin, "text").rect().contains(cell.source()))
            cell = sprites::textSpace;
        drawPart(painter, skin, "text", cell.source(), {x, area.top()});
    }
    painter.restore();
}

QImage newWindowPicture(QSize size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    return picture;
}

} // namespace vardeck::skins::classic
