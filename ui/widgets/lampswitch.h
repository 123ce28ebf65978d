// A lamp switch: a small round lamp with an optional caption beside it. A
// click toggles it, unless it is a plain indicator.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

namespace vardeck::widgets {

struct LampLook {
    QString caption;
    QFont font;
    QColor captionColor = QColor(192, 192, 192);
    QColor lampColor = QColor(60, 230, 90); // the lit colour; off is a dark shade of it
};

// The lamp's circle inside a switch of `size`: at the left, vertically
// centred, at most 9 pixels across.
QRect lampRect(QSize size);

// Paints the switch: the lamp lit or dark and the caption right of it.
QImage renderLamp(const LampLook& look, QSize size, bool on);

class LampSwitch : public QWidget {
    Q_OBJECT

public:
    explicit LampSwitch(QWidget* parent = nullptr);

    bool isOn() const { return m_on; }
    // Switches the lamp without running the click handler.
    void setOn(bool on);

    // A plain indicator ignores clicks.
    void setClickable(bool clickable) { m_clickable = clickable; }
    bool isClickable() const { return m_clickable; }

    void setLampColor(const QColor& color);
    // The skin's caption look (empty caption: lamp only).
    void applySkin(const QString& caption, const QFont& font, const QColor& color);
    const LampLook& look() const { return m_look; }

signals:
    // The user clicked and the lamp has toggled.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LampLook m_look;
    bool m_on = false;
    bool m_clickable = true;
};

} // namespace vardeck::widgets
