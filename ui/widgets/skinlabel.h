// A one-line text label with a fixed corner: left-aligned labels grow to
// the right, right-aligned ones keep their right edge and grow to the left,
// never narrower than the width they were placed with.
#pragma once

#include <QLabel>

namespace vardeck::widgets {

class SkinLabel : public QLabel {
    Q_OBJECT

public:
    // `rect` is the label's place; a zero width lets it size itself to its
    // text from the top-left corner.
    SkinLabel(const QString& text, const QRect& rect, Qt::Alignment alignment, QWidget* parent);

    void setText(const QString& text);
    void setFont(const QFont& font);
    void setTextColor(const QColor& color);

private:
    void fit();

    QRect m_place;
};

} // namespace vardeck::widgets
