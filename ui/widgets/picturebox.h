// A picture on a window: drawn unscaled from the top-left corner or
// stretched to the box, with an optional raised bevel around it. Without a
// picture it shows its fill colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vardeck::widgets {

// Paints `picture` into a box of `size` (stretched or at 0,0) over `fill`,
// then a raised bevel `bevel` pixels wide along the edges (0: none).
QImage renderPictureBox(const QImage& picture, QSize size, bool stretch, int bevel,
                        const QColor& fill);

// The smallest rectangle outside which two 32-bit pictures of one size and
// format are equal (empty when they are equal); the whole of `after` when
// they cannot be compared.
QRect changedArea(const QImage& before, const QImage& after);

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);

    int bevel() const { return m_bevel; }
    // A raised outer bevel of `width` pixels; 0 removes it.
    void setBevel(int width);

    void setFillColor(const QColor& color);

signals:
    void mouseDown(Qt::MouseButton button, QPoint pos);
    void mouseUp(Qt::MouseButton button, QPoint pos);
    void mouseMove(QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // `picture` is painted as it is, without stretch, bevel or fill.
    bool drawnStraight(const QImage& picture) const;

    QImage m_picture;
    QColor m_fill = Qt::black;
    bool m_stretch = false;
    int m_bevel = 0;
};

} // namespace vardeck::widgets
