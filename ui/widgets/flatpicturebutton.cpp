// Flat picture buttons: painting and hover tracking.
#include "ui/widgets/flatpicturebutton.h"

#include <QMouseEvent>
#include <QPainter>

namespace vardeck::widgets {

namespace {

// Draws flat buttons and tracks the state that decides their appearance. On each paint the widget
// gathers its look and state and passes them to renderFlatButton, which needs no widget and
// returns a finished image. Hover is a flag kept by the enter and leave events, while pressed and
// disabled come from QAbstractButton. The setters only store values and ask for a repaint.
void paintFramedFace(QPainter& p, const QRect& r, ButtonState state) {
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    if (state == ButtonState::Pressed) {
        face.setColorAt(0, QColor(22, 24, 28));
        face.setColorAt(1, QColor(44, 48, 54));
    } else {
        face.setColorAt(0, QColor(62, 67, 75));
        face.setColorAt(1, QColor(30, 33, 38));
    }
    p.setPen(QColor(10, 10, 12));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (state != ButtonState::Pressed) {
        p.setPen(QColor(255, 255, 255, 40));
        p.drawLine(r.left() + 3, r.top() + 1, r.right() - 3, r.top() + 1);
    }
}

// Normal and Disabled get no veil, so the picture behind an unframed button stays as it is.
void paintVeil(QPainter& p, const QRect& r, ButtonState state) {
    QColor veil;
    if (state == ButtonState::Hover)
        veil = QColor(255, 255, 255, 34);
    else if (state == ButtonState::Pressed)
        veil = QColor(0, 0, 0, 80);
    else
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(veil);
    p.drawRoundedRect(QRectF(r), 3, 3);
}

} // namespace

QImage renderFlatButton(const FlatButtonLook& look, QSize size, ButtonState state) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRect r(QPoint(0, 0), size);
    if (look.framed)
        paintFramedFace(p, r, state);
    // A pressed framed button already has its darker gradient, so a framed button takes the veil
    // for hover only.
    if (!look.framed || state == ButtonState::Hover)
        paintVeil(p, r, state);
    // Caption or glyph moves one pixel right and down while pressed; the face stays in place.
    const QRect content = state == ButtonState::Pressed ? r.translated(1, 1) : r;
    // A caption wins over a glyph; the glyph is drawn only when the caption is empty.
    if (!look.caption.isEmpty()) {
        QColor color = look.captionColor;
        if (state == ButtonState::Disabled)
            color.setAlpha(110);
        p.setFont(look.font);
        p.setPen(color);
        p.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, look.caption);
    } else if (look.glyph) {
        QColor color = look.glyphColor;
        if (state == ButtonState::Disabled)
            color.setAlpha(110);
        // A square with three pixels of margin on the shorter side. At 25 x 21 the side is 15 and
        // the centre pixel (12, 10), so the box starts at (5, 3); the added 0.5 moves from the
        // pixel's index to its middle. At six pixels or less the side is not positive and
        // drawGlyph draws nothing.
        const int side = std::min(content.width(), content.height()) - 6;
        const QRectF box(content.center().x() - side / 2.0 + 0.5,
                         content.center().y() - side / 2.0 + 0.5, side, side);
        drawGlyph(p, *look.glyph, box, color);
    }
    return image;
}

FlatPictureButton::FlatPictureButton(QWidget* parent) : QAbstractButton(parent) {
    // Clicking or tabbing leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
}

void FlatPictureButton::applySkin(const QString& caption, const QFont& font, const QColor& color) {
    m_look.font = font;
    m_look.captionColor = color;
    setText(caption);
    // Needed besides setText, which does not repaint when the text is unchanged although font or
    // colour may differ.
    update();
}

void FlatPictureButton::setFramed(bool framed) {
    m_look.framed = framed;
    update();
}

void FlatPictureButton::setGlyph(std::optional<Glyph> glyph, const QColor& color) {
    m_look.glyph = glyph;
    m_look.glyphColor = color;
    update();
}

FlatButtonLook FlatPictureButton::look() const {
    // The text lives in QAbstractButton alone, so setText() (which repaints)
    // and the skin's caption can never disagree.
    FlatButtonLook look = m_look;
    look.caption = text();
    return look;
}

// The order sets the priority: disabled hides a press, and a press hides hover.
ButtonState FlatPictureButton::state() const {
    if (!isEnabled())
        return ButtonState::Disabled;
    if (isDown())
        return ButtonState::Pressed;
    return m_hover ? ButtonState::Hover : ButtonState::Normal;
}

void FlatPictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, renderFlatButton(look(), size(), state()));
}

void FlatPictureButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatPictureButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FlatPictureButton::mousePressEvent(QMouseEvent* event) {
    // Sent before the base class handles the press, so receivers run while the button is not yet
    // down.
    emit mouseDown(event->button());
    QAbstractButton::mousePressEvent(event);
}

} // namespace vardeck::widgets
