// A slider drawn from skin pictures: an image for each end, a background
// tiled between them and a thumb. Position 0 is at the top (vertical) or the
// left (horizontal). Without pictures it draws a plain groove and thumb.
#pragma once

#include <QAbstractSlider>
#include <QImage>

namespace vardeck::widgets {

// The four pictures of a skinned slider. `start` is the upper (vertical) or
// left (horizontal) end, `end` the lower or right one.
struct SliderImages {
    QImage start;
    QImage background;
    QImage end;
    QImage thumb;
};

// Where the thumb may travel, along the slider's axis.
struct SliderTrack {
    int begin = 0;       // first pixel after the start image
    int length = 0;      // pixels between the two end images
    int thumbLength = 0; // the thumb's extent along the axis

    // Pixel offset (along the axis, from the slider's edge) of the thumb's
    // leading edge for `value` in [minimum, maximum]; values outside are
    // clamped.
    int thumbOffset(int value, int minimum, int maximum) const;
    // The value whose thumb centre lies nearest to `pixel` along the axis.
    int valueAt(int pixel, int minimum, int maximum) const;
};

// The track of a slider of `size` with `images` (plain look when the
// pictures are missing).
SliderTrack sliderTrack(const SliderImages& images, QSize size, Qt::Orientation orientation);

// Paints a slider of `size` at `value`: ends, tiled background, thumb; or
// the plain groove and thumb when any picture is missing.
QImage renderSlider(const SliderImages& images, QSize size, Qt::Orientation orientation, int value,
                    int minimum, int maximum);

class SkinnedSlider : public QAbstractSlider {
    Q_OBJECT

public:
    explicit SkinnedSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Takes the skin's four pictures; empty images give the plain look.
    void applySkin(const SliderImages& images);
    const SliderImages& images() const { return m_images; }

    // Sets the position from code. Runs the change handler (the `change`
    // signal) even when the position stays the same.
    void setPosition(int position);

    // Integer tag, as the seek slider marks itself held with it.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    // The position changed, by the user or from code (see setPosition).
    void change(int position);
    // Any mouse button pressed or released on the slider.
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    int axisPixel(const QPoint& point) const;
    void moveToPixel(int pixel);

    SliderImages m_images;
    int m_tag = 0;
    int m_grabOffset = 0; // cursor offset from the thumb centre while dragging
};

} // namespace vardeck::widgets
