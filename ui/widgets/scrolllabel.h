// The scrolling title: a one-line label whose text, when wider than the
// label, slides back and forth while its animation runs.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace vardeck::widgets {

// The animation rule, one tick at a time: a text wider than the label moves
// by 2 pixels per 100 ms tick; at each end it reverses and waits 1000 ms
// before moving on; a text that fits stands still at the left.
class ScrollAnimation {
public:
    static constexpr int TickMs = 100;
    static constexpr int StepPixels = 2;
    static constexpr int EndPauseMs = 1000;

    // Back to the left edge, moving forward, no pause (a new text).
    void restart();
    // One tick of the timer for a text and a label of these widths.
    void tick(int textWidth, int labelWidth);
    // How far the text is shifted to the left, in pixels.
    int offset() const { return m_offset; }

private:
    int m_offset = 0;
    int m_direction = 1;
    int m_waitTicks = 0;
};

// Paints `text` shifted left by `offset` pixels over `background`,
// vertically centred.
QImage renderScrollLabel(const QString& text, const QFont& font, const QColor& color,
                         const QColor& background, QSize size, int offset);

class ScrollLabel : public QWidget {
    Q_OBJECT

public:
    explicit ScrollLabel(QWidget* parent = nullptr);
    ~ScrollLabel() override;

    QString text() const { return m_text; }
    // A new text starts again at the left.
    void setText(const QString& text);

    // The skin's look: background and text colour, font.
    void applySkin(const QColor& background, const QColor& color, const QFont& font);
    QColor backgroundColor() const { return m_background; }
    QColor textColor() const { return m_color; }

    // The title scrolls while animating; it ticks only while that moves
    // something: a text that fits costs no tick.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_animating; }
    bool isTicking() const { return m_ticking; }
    int offset() const { return m_animation.offset(); }

    // Ticks from outside (a window's frame clock) instead of the label's own
    // timer: tickingChanged() says when to call tick(), every
    // ScrollAnimation::TickMs on average.
    void useOutsideTicks();
    // One step of the animation; marks the label for painting when it moved.
    void tick();

signals:
    // The label needs ticks (true) or needs none any more (false).
    void tickingChanged(bool ticking);
    void doubleClicked();
    // Any mouse button pressed on the label, at `pos` in its coordinates.
    void mouseDown(Qt::MouseButton button, QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int textWidth() const;
    void updateTimer();
    // A change of text or look: the width and the picture are made anew.
    void textChanged();

    QString m_text;
    QColor m_background = QColor(192, 192, 192);
    QColor m_color = Qt::black;
    ScrollAnimation m_animation;
    QTimer m_timer;
    bool m_outsideTicks = false;
    bool m_ticking = false;
    bool m_animating = false;
    // The whole text drawn once (width, then the picture of the text over
    // the background as tall as the label): a tick only moves it.
    mutable int m_textWidth = -1;
    QImage m_strip;
};

} // namespace vardeck::widgets
