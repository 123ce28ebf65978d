// Picture boxes: painting with stretch and bevel, mouse signals.
#include "ui/widgets/picturebox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace vardeck::widgets {

QImage renderPictureBox(const QImage& picture, QSize size, bool stretch, int bevel,
                        const QColor& fill) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    if (size.isEmpty())
        return image;
    QPainter p(&image);
    if (!picture.isNull()) {
        if (stretch)
            p.drawImage(QRect(QPoint(0, 0), size), picture);
        else
            p.drawImage(0, 0, picture);
    }
    // Raised: light along the top and left, shadow along the bottom and right.
    const QColor light(255, 255, 255, 150);
    const QColor shadow(0, 0, 0, 170);
    const int w = size.width();
    const int h = size.height();
    for (int i = 0; i < bevel && i < std::min(w, h) / 2; ++i) {
        p.fillRect(QRect(i, i, w - 2 * i, 1), light);
        p.fillRect(QRect(i, i + 1, 1, h - 2 * i - 1), light);
        p.fillRect(QRect(i + 1, h - 1 - i, w - 2 * i - 1, 1), shadow);
        p.fillRect(QRect(w - 1 - i, i + 1, 1, h - 2 * i - 2), shadow);
    }
    return image;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect changedArea(const QImage& before, const QImage& after) {
    if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32)
        return after.rect();
    const int width = after.width();
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < after.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::memcmp(was, is, sizeof(QRgb) * static_cast<size_t>(width)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = 0;
        while (x < left && was[x] == is[x])
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while (x > right && was[x] == is[x])
            --x;
        right = std::max(right, x);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void PictureBox::setPicture(const QImage& picture) {
    // The same picture again (a refresh that found nothing new) is no
    // reason to paint.
    if (picture.cacheKey() == m_picture.cacheKey() && !picture.isNull())
        return;
    // A box drawn straight from its picture repaints, and sends to the
    // screen, only what changed: a spectrum changes in its bars, not in the
    // rows above them.
    const bool straight = drawnStraight(m_picture) && drawnStraight(picture);
    const QRect changed = straight ? changedArea(m_picture, picture) : rect();
    m_picture = picture;
    if (!changed.isEmpty())
        update(changed);
}

bool PictureBox::drawnStraight(const QImage& picture) const {
    return !m_stretch && m_bevel == 0 && !picture.isNull() && !picture.hasAlphaChannel() &&
           picture.width() >= width() && picture.height() >= height();
}

void PictureBox::setStretch(bool stretch) {
    m_stretch = stretch;
    update();
}

void PictureBox::setBevel(int width) {
    m_bevel = std::max(0, width);
    update();
}

void PictureBox::setFillColor(const QColor& color) {
    m_fill = color;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The usual case, an opaque picture that covers the box as it is (the
    // spectrum, many times a second): drawn straight, only where needed.
    if (drawnStraight(m_picture)) {
        p.drawImage(event->rect(), m_picture, event->rect());
        return;
    }
    p.drawImage(0, 0, renderPictureBox(m_picture, size(), m_stretch, m_bevel, m_fill));
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->position().toPoint());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), event->position().toPoint());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(event->position().toPoint());
}

} // namespace vardeck::widgets
