// Self-sizing one-line labels.
#include "ui/widgets/skinlabel.h"

#include <QFontMetrics>

namespace vardeck::widgets {

// Sizes a label to its text: the rectangle it was placed with is kept unchanged and each text or
// font change computes the geometry afresh from it, so a label shrinks back after a long text.
SkinLabel::SkinLabel(const QString& text, const QRect& rect, Qt::Alignment alignment,
                     QWidget* parent)
    : QLabel(text, parent), m_place(rect) {
    setAlignment(alignment | Qt::AlignVCenter);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    fit();
}

void SkinLabel::setText(const QString& text) {
    // The time label is set on every refresh, mostly to what it shows.
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    fit();
}

void SkinLabel::setFont(const QFont& font) {
    QLabel::setFont(font);
    fit();
}

void SkinLabel::setTextColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

void SkinLabel::fit() {
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text()) + 1;
    const int height = m_place.height() > 0 ? m_place.height() : metrics.height();
    const int width = std::max(m_place.width(), textWidth);
    // With a place at left 100, width 50 and a text needing 80, the left edge becomes 100 + 50 -
    // 80 = 70 and the right one stays at 150.
    if (alignment() & Qt::AlignRight)
        setGeometry(m_place.left() + m_place.width() - width, m_place.top(), width, height);
    else
        setGeometry(m_place.left(), m_place.top(), width, height);
}

} // namespace vardeck::widgets
