// An image that shows one of three pictures (the player state: 0 stopped,
// 1 paused, 2 playing). Without pictures of its own it draws the stop,
// pause and play glyphs.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>

namespace vardeck::widgets {

// The built-in picture `index` (0 stop, 1 pause, 2 play) of `size`.
QImage defaultStatePicture(int index, QSize size, const QColor& color);

class ThreePictureImage : public QWidget {
    Q_OBJECT

public:
    explicit ThreePictureImage(QWidget* parent = nullptr);

    // Replaces the built-in pictures (null images keep the built-in one).
    void setPictures(const std::array<QImage, 3>& pictures);
    void setGlyphColor(const QColor& color);

    int pictureIndex() const { return m_index; }
    // Shows picture `index`; values outside 0..2 are ignored.
    void setPictureIndex(int index);

    // The picture shown now, at the widget's size.
    QImage currentPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QImage, 3> m_pictures;
    QColor m_color = QColor(192, 192, 192);
    int m_index = 0;
};

} // namespace vardeck::widgets
