// Lamp switches: painting and the click toggle.
#include "ui/widgets/lampswitch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace vardeck::widgets {

// Draws a round lamp with a caption and flips it on a left click. The widget holds the look and
// the on/off state; the setters store a change and ask for a repaint, and paintEvent then has
// renderLamp build the whole image anew. Lamp and caption both take their place from lampRect.
QRect lampRect(QSize size) {
    const int d = std::max(3, std::min(9, size.height() - 4));
    return QRect(2, (size.height() - d) / 2, d, d);
}

QImage renderLamp(const LampLook& look, QSize size, bool on) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size.isEmpty())
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel in on each side puts the one-pixel outline on pixel centres, inside the lamp's
    // square: 9 pixels across becomes 8.
    const QRectF lamp = QRectF(lampRect(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor lit = look.lampColor;
    const QColor dark = QColor::fromRgb(lit.red() / 5, lit.green() / 5, lit.blue() / 5);

    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    QRadialGradient body(lamp.center() - QPointF(lamp.width() / 5, lamp.height() / 5),
                         lamp.width() * 0.7);
    if (on) {
        body.setColorAt(0, lit.lighter(170));
        body.setColorAt(0.55, lit);
        body.setColorAt(1, lit.darker(160));
    } else {
        body.setColorAt(0, dark.lighter(220));
        body.setColorAt(1, dark);
    }
    p.setBrush(body);
    p.drawEllipse(lamp);

    if (!look.caption.isEmpty()) {
        p.setFont(look.font);
        p.setPen(look.captionColor);
        // right() is the lamp's last column, so a 9-pixel lamp ending at column 10 puts the
        // caption at 14, with three columns free between.
        const QRect text(lampRect(size).right() + 4, 0, size.width(), size.height());
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, look.caption);
    }
    return image;
}

LampSwitch::LampSwitch(QWidget* parent) : QWidget(parent) {}

void LampSwitch::setOn(bool on) {
    if (m_on == on)
        return;
    m_on = on;
    update();
}

void LampSwitch::setLampColor(const QColor& color) {
    m_look.lampColor = color;
    update();
}

void LampSwitch::applySkin(const QString& caption, const QFont& font, const QColor& color) {
    m_look.caption = caption;
    m_look.font = font;
    m_look.captionColor = color;
    update();
}

void LampSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, renderLamp(m_look, size(), m_on));
}

void LampSwitch::mouseReleaseEvent(QMouseEvent* event) {
    // The widget that took the press also gets the release, even outside its area, so dragging off
    // before letting go cancels the click.
    if (!m_clickable || event->button() != Qt::LeftButton ||
        !rect().contains(event->position().toPoint()))
        return;
    // Toggled before the signal, so that slots read the new state.
    setOn(!m_on);
    emit clicked();
}

} // namespace vardeck::widgets
