// Skinned sliders: track geometry, painting and mouse handling.
#include "ui/widgets/skinnedslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace vardeck::widgets {

namespace {

// Maps slider values to pixels and back, and paints the result. sliderTrack() works out the
// thumb's path from the pictures or, when one is missing, from the plain look; painting and mouse
// handling both ask it, so the thumb is grabbed where it is drawn. Mouse moves go through
// valueAt() into the base class, whose value change returns through sliderChange() as the change
// signal and a repaint. No geometry is cached, so a new size or skin counts from the next event.
bool complete(const SliderImages& images) {
    return !images.start.isNull() && !images.background.isNull() && !images.end.isNull() &&
           !images.thumb.isNull();
}

int along(QSize size, Qt::Orientation o) {
    return o == Qt::Vertical ? size.height() : size.width();
}
int across(QSize size, Qt::Orientation o) {
    return o == Qt::Vertical ? size.width() : size.height();
}

// The plain thumb: long enough to grab, never longer than a sixth of the way.
int plainThumbLength(QSize size, Qt::Orientation o) {
    return std::clamp(along(size, o) / 6, 6, 14);
}

void paintPlain(QPainter& p, QSize size, Qt::Orientation o, const QRect& thumb) {
    const QRect all(QPoint(0, 0), size);
    const int thickness = std::max(2, across(size, o) / 3);
    // The groove stops one pixel short of both ends, which leaves room for the outline drawn half
    // a pixel outside it. A vertical slider 18 wide gets a groove 6 thick starting at 6.
    QRect groove = o == Qt::Vertical
                       ? QRect((size.width() - thickness) / 2, 1, thickness, size.height() - 2)
                       : QRect(1, (size.height() - thickness) / 2, size.width() - 2, thickness);
    p.fillRect(all, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 9, 11));
    p.drawRoundedRect(groove, 1.5, 1.5);
    p.setPen(QColor(70, 74, 82));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(groove).adjusted(-0.5, -0.5, 0.5, 0.5), 1.5, 1.5);

    QLinearGradient metal(thumb.topLeft(),
                          o == Qt::Vertical ? thumb.topRight() : thumb.bottomLeft());
    metal.setColorAt(0, QColor(214, 218, 224));
    metal.setColorAt(0.5, QColor(160, 166, 175));
    metal.setColorAt(1, QColor(110, 115, 124));
    p.setPen(QColor(20, 20, 24));
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(QColor(60, 64, 70));
    if (o == Qt::Vertical)
        p.drawLine(thumb.left() + 2, thumb.center().y(), thumb.right() - 2, thumb.center().y());
    else
        p.drawLine(thumb.center().x(), thumb.top() + 2, thumb.center().x(), thumb.bottom() - 2);
}

void paintSkinned(QPainter& p, const SliderImages& im, QSize size, Qt::Orientation o,
                  const QRect& thumb) {
    if (o == Qt::Vertical) {
        const int top = im.start.height();
        const int bottom = size.height() - im.end.height();
        // The height is held at zero or more, as the two end pictures together may be taller than
        // the slider.
        p.drawTiledPixmap(QRect(0, top, size.width(), std::max(0, bottom - top)),
                          QPixmap::fromImage(im.background));
        p.drawImage(0, 0, im.start);
        p.drawImage(0, bottom, im.end);
    } else {
        const int left = im.start.width();
        const int right = size.width() - im.end.width();
        p.drawTiledPixmap(QRect(left, 0, std::max(0, right - left), size.height()),
                          QPixmap::fromImage(im.background));
        p.drawImage(0, 0, im.start);
        p.drawImage(right, 0, im.end);
    }
    p.drawImage(thumb.topLeft(), im.thumb);
}

} // namespace

int SliderTrack::thumbOffset(int value, int minimum, int maximum) const {
    // A thumb longer than the track has no travel and stays at begin for every value.
    const int travel = std::max(0, length - thumbLength);
    if (maximum <= minimum)
        return begin;
    // The product is taken in 64 bits because a wide range times the travel can exceed an int.
    // With begin 10, length 100, thumb 20 and range 0..100, value 50 gives 10 + 50 * 80 / 100 =
    // 50.
    const long long v = std::clamp(value, minimum, maximum) - minimum;
    return begin + static_cast<int>(v * travel / (maximum - minimum));
}

int SliderTrack::valueAt(int pixel, int minimum, int maximum) const {
    const int travel = std::max(0, length - thumbLength);
    if (maximum <= minimum || travel == 0)
        return minimum;
    // Taking off half the thumb makes the pixel stand for the thumb's centre: with begin 10,
    // travel 80 and thumb 20, pixel 60 gives 40 / 80 = 0.5. Pixels beyond the track give fractions
    // outside 0..1, which the clamp below brings back into range.
    const double fraction = double(pixel - begin - thumbLength / 2) / travel;
    const int value = minimum + static_cast<int>(std::lround(fraction * (maximum - minimum)));
    return std::clamp(value, minimum, maximum);
}

SliderTrack sliderTrack(const SliderImages& images, QSize size, Qt::Orientation o) {
    SliderTrack t;
    if (complete(images)) {
        const bool v = o == Qt::Vertical;
        t.begin = v ? images.start.height() : images.start.width();
        const int endLength = v ? images.end.height() : images.end.width();
        t.length = std::max(0, along(size, o) - t.begin - endLength);
        t.thumbLength = v ? images.thumb.height() : images.thumb.width();
    } else {
        t.begin = 0;
        t.length = along(size, o);
        t.thumbLength = plainThumbLength(size, o);
    }
    return t;
}

QImage renderSlider(const SliderImages& images, QSize size, Qt::Orientation o, int value,
                    int minimum, int maximum) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An empty size makes a null image, on which a painter cannot begin.
    if (size.isEmpty())
        return image;
    QPainter p(&image);
    const SliderTrack t = sliderTrack(images, size, o);
    const int offset = t.thumbOffset(value, minimum, maximum);
    if (complete(images)) {
        const QRect thumb = o == Qt::Vertical ? QRect(QPoint(0, offset), images.thumb.size())
                                              : QRect(QPoint(offset, 0), images.thumb.size());
        paintSkinned(p, images, size, o, thumb);
    } else {
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRect thumb = o == Qt::Vertical ? QRect(0, offset, size.width(), t.thumbLength)
                                              : QRect(offset, 0, t.thumbLength, size.height());
        paintPlain(p, size, o, thumb);
    }
    return image;
}

SkinnedSlider::SkinnedSlider(Qt::Orientation orientation, QWidget* parent)
    : QAbstractSlider(parent) {
    setOrientation(orientation);
    // Position 0 sits at the top, so the up key and the wheel turned up
    // lower the position.
    setInvertedControls(orientation == Qt::Vertical);
    setFocusPolicy(Qt::NoFocus);
}

void SkinnedSlider::applySkin(const SliderImages& images) {
    m_images = images;
    update();
}

// The base class skips sliderChange() when the value stays the same, so that case emits the signal
// directly. Clamping comes first so that a limit counts as unchanged: at 100 in 0..100,
// setPosition(150) still emits change(100).
void SkinnedSlider::setPosition(int position) {
    const int bounded = std::clamp(position, minimum(), maximum());
    if (bounded == value())
        emit change(bounded);
    else
        setValue(bounded); // sliderChange() reports it
}

void SkinnedSlider::sliderChange(SliderChange which) {
    QAbstractSlider::sliderChange(which);
    if (which == SliderValueChange)
        emit change(value());
    update();
}

void SkinnedSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, renderSlider(m_images, size(), orientation(), value(), minimum(), maximum()));
}

int SkinnedSlider::axisPixel(const QPoint& point) const {
    return orientation() == Qt::Vertical ? point.y() : point.x();
}

// With tracking on, the base class default, the new slider position becomes the value at once, so
// a drag emits change as it goes.
void SkinnedSlider::moveToPixel(int pixel) {
    const SliderTrack t = sliderTrack(m_images, size(), orientation());
    setSliderPosition(t.valueAt(pixel - m_grabOffset, minimum(), maximum()));
}

void SkinnedSlider::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button());
    if (event->button() != Qt::LeftButton)
        return;
    // The track is needed to tell a grab from a press elsewhere. For a thumb at 50, 20 long, a
    // press at 55 stores 55 - 60 = -5; moveToPixel() then looks up 60, the thumb's centre.
    const SliderTrack t = sliderTrack(m_images, size(), orientation());
    const int thumbStart = t.thumbOffset(value(), minimum(), maximum());
    const int pixel = axisPixel(event->position().toPoint());
    // Grabbing the thumb keeps it under the cursor where it was taken;
    // a press elsewhere brings the thumb's centre to the cursor.
    if (pixel >= thumbStart && pixel < thumbStart + t.thumbLength)
        m_grabOffset = pixel - (thumbStart + t.thumbLength / 2);
    else
        m_grabOffset = 0;
    // Must come before the move: the base class emits sliderMoved only while the slider is down.
    setSliderDown(true);
    moveToPixel(pixel);
}

void SkinnedSlider::mouseMoveEvent(QMouseEvent* event) {
    if (isSliderDown())
        moveToPixel(axisPixel(event->position().toPoint()));
}

// Releasing another button during a left drag only reports mouseUp and leaves the drag running.
// After a left drag, sliderReleased comes before mouseUp.
void SkinnedSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isSliderDown())
        setSliderDown(false); // emits sliderReleased
    emit mouseUp(event->button());
}

} // namespace vardeck::widgets
