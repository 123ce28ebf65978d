// The three-picture state image.
#include "ui/widgets/threepictureimage.h"

#include <QPainter>

#include "ui/widgets/glyphs.h"

namespace vardeck::widgets {

// Paints the picture of the current state, falling back to a glyph for each state whose own
// picture is null, so a set may be partly filled.
QImage defaultStatePicture(int index, QSize size, const QColor& color) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    static constexpr Glyph glyphs[] = {Glyph::Stop, Glyph::Pause, Glyph::Play};
    if (index < 0 || index > 2 || size.isEmpty())
        return image;
    QPainter p(&image);
    drawGlyph(p, glyphs[index], QRectF(QPointF(0, 0), QSizeF(size)), color);
    return image;
}

ThreePictureImage::ThreePictureImage(QWidget* parent) : QWidget(parent) {}

void ThreePictureImage::setPictures(const std::array<QImage, 3>& pictures) {
    m_pictures = pictures;
    update();
}

void ThreePictureImage::setGlyphColor(const QColor& color) {
    m_color = color;
    update();
}

// The range check also protects currentPicture(), which indexes m_pictures with m_index unchecked.
void ThreePictureImage::setPictureIndex(int index) {
    if (index < 0 || index > 2 || index == m_index)
        return;
    m_index = index;
    update();
}

// A picture of its own is returned unscaled; only the glyph is drawn to the widget's size, so it
// follows a resize.
QImage ThreePictureImage::currentPicture() const {
    const QImage& own = m_pictures[m_index];
    return own.isNull() ? defaultStatePicture(m_index, size(), m_color) : own;
}

void ThreePictureImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, currentPicture());
}

} // namespace vardeck::widgets
