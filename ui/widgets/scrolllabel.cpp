// The scrolling title: animation rule, painting, mouse signals.
#include "ui/widgets/scrolllabel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace vardeck::widgets {

// Slides a text that is too wide back and forth inside its label. ScrollAnimation works out the
// offset tick by tick, and the label paints a window at that offset from a strip holding the whole
// text, drawn once. Changes to text, look, size or running state go through updateTimer, which
// decides whether ticks are needed and starts or stops their source, the label's own timer or an
// outside clock.
void ScrollAnimation::restart() {
    m_offset = 0;
    m_direction = 1;
    m_waitTicks = 0;
}

void ScrollAnimation::tick(int textWidth, int labelWidth) {
    const int travel = textWidth - labelWidth;
    if (travel <= 0) {
        restart();
        return;
    }
    if (m_waitTicks > 0) {
        --m_waitTicks;
        return;
    }
    // The clamp shortens the last step so that the run ends exactly at the edge: a travel of 5
    // goes 0, 2, 4, 5.
    m_offset = std::clamp(m_offset + m_direction * StepPixels, 0, travel);
    if (m_offset == travel || m_offset == 0) {
        m_direction = -m_direction;
        // This tick ends the run; the next move comes EndPauseMs later.
        m_waitTicks = EndPauseMs / TickMs - 1;
    }
}

QImage renderScrollLabel(const QString& text, const QFont& font, const QColor& color,
                         const QColor& background, QSize size, int offset) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    if (size.isEmpty())
        return image;
    QPainter p(&image);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(-offset, 0, QFontMetrics(font).horizontalAdvance(text) + 1, size.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    return image;
}

ScrollLabel::ScrollLabel(QWidget* parent) : QWidget(parent) {
    m_timer.setInterval(ScrollAnimation::TickMs);
    connect(&m_timer, &QTimer::timeout, this, &ScrollLabel::tick);
}

ScrollLabel::~ScrollLabel() {
    // Whoever ticks it from outside stops with it.
    if (m_ticking && m_outsideTicks)
        emit tickingChanged(false);
}

void ScrollLabel::useOutsideTicks() {
    if (m_outsideTicks)
        return;
    m_outsideTicks = true;
    m_timer.stop();
    // A label already ticking must announce it here: updateTimer emits only on a change, so the
    // outside clock would otherwise not hear of it.
    if (m_ticking)
        emit tickingChanged(true);
}

void ScrollLabel::setText(const QString& text) {
    m_text = text;
    m_animation.restart();
    textChanged();
    update();
    updateTimer();
}

void ScrollLabel::applySkin(const QColor& background, const QColor& color, const QFont& font) {
    m_background = background;
    m_color = color;
    // An opaque background covers the whole label: nothing under it needs
    // painting when the text moves.
    setAttribute(Qt::WA_OpaquePaintEvent, background.alpha() == 255);
    setFont(font);
    // setFont brings a FontChange only when the font differs; a change of colours alone must drop
    // the old strip too.
    textChanged();
    update();
    updateTimer();
}

void ScrollLabel::textChanged() {
    m_textWidth = -1;
    m_strip = QImage();
}

void ScrollLabel::startAnimation() {
    m_animating = true;
    updateTimer();
}

void ScrollLabel::stopAnimation() {
    m_animating = false;
    updateTimer();
}

void ScrollLabel::updateTimer() {
    const bool needed = m_animating && textWidth() > width();
    if (needed == m_ticking)
        return;
    m_ticking = needed;
    if (!m_outsideTicks) {
        if (needed)
            m_timer.start();
        else
            m_timer.stop();
    }
    // Once ticks end nothing would bring a shifted text back, so it returns to the left edge here.
    if (!needed && m_animation.offset() != 0) {
        m_animation.restart();
        update();
    }
    emit tickingChanged(needed);
}

void ScrollLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The strip is cut to the label's height and at least its width, so a resize outdates it; the
    // measured text width stays valid.
    m_strip = QImage();
    updateTimer();
}

void ScrollLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        textChanged();
        updateTimer();
    }
}

int ScrollLabel::textWidth() const {
    if (m_textWidth < 0)
        m_textWidth = QFontMetrics(font()).horizontalAdvance(m_text);
    return m_textWidth;
}

void ScrollLabel::tick() {
    // Ticks spent waiting at an end leave the offset alone and cost no repaint.
    const int before = m_animation.offset();
    m_animation.tick(textWidth(), width());
    if (m_animation.offset() != before)
        update();
}

void ScrollLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_strip.isNull()) {
        // As wide as the text or the label, whichever is wider: every
        // offset of the animation is a window on it.
        const QSize strip(std::max(textWidth() + 1, width()), height());
        m_strip = renderScrollLabel(m_text, font(), m_color, m_background, strip, 0);
    }
    // The window stays within the strip: a text of 150 in a label of 100 makes a strip of 151, and
    // the largest offset, 50, shows columns 50 to 149.
    p.drawImage(QPoint(0, 0), m_strip, QRect(QPoint(m_animation.offset(), 0), size()));
}

void ScrollLabel::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->position().toPoint());
}

void ScrollLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace vardeck::widgets
