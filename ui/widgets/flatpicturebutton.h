// A flat button over a skin picture: transparent and caption-less unless the
// skin asks for captions; hover and press show as a light or dark veil.
// Page buttons use the framed look instead (a small dark bevelled face).
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <optional>

#include "ui/widgets/glyphs.h"

namespace vardeck::widgets {

// How a flat button draws itself; the state decides the veil.
struct FlatButtonLook {
    QString caption; // on a FlatPictureButton, its text()
    QFont font;
    QColor captionColor = Qt::black;
    bool framed = false;        // dark bevelled face (page buttons)
    std::optional<Glyph> glyph; // drawn centred when there is no caption
    QColor glyphColor = QColor(200, 200, 200);
};

enum class ButtonState { Normal, Hover, Pressed, Disabled };

// Paints the button into a transparent image of `size`: the face (framed
// look only), the veil of `state`, then the caption or the glyph.
QImage renderFlatButton(const FlatButtonLook& look, QSize size, ButtonState state);

class FlatPictureButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit FlatPictureButton(QWidget* parent = nullptr);

    // The skin's caption look: the caption text (empty for none), font and
    // colour. Controls that always show a caption set it once; a caption
    // that follows a state (shuffle, repeat) is changed with setText(),
    // which is what the button paints.
    void applySkin(const QString& caption, const QFont& font, const QColor& color);

    void setFramed(bool framed);
    void setGlyph(std::optional<Glyph> glyph, const QColor& color = QColor(200, 200, 200));

    // The look as painted now: the caption is the button's text().
    FlatButtonLook look() const;
    ButtonState state() const;

    // Integer tag, as the buttons whose state lives in it (shuffle, repeat,
    // bar mode) keep it.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    // Any mouse button pressed on the button (the click signal comes from
    // the left button only).
    void mouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    FlatButtonLook m_look;
    bool m_hover = false;
    int m_tag = 0;
};

} // namespace vardeck::widgets
