// Check boxes with a wrapping caption.
#include "ui/options/wrappedcheckbox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace vardeck::config {

namespace {

// Measuring, painting and the focus frame all use these same flags; if one differed, lines could
// break at other places than the height was reckoned for.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

WrappedCheckBox::WrappedCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    // sizePolicy() returns a copy, so the changed policy has to be set again.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect WrappedCheckBox::captionRect(int width, int height) const {
    // With an indicator of 16 and a spacing of 6, a box 200 wide gives the caption 178 from x =
    // 22. Below 22 the width stays at 0 instead of going negative.
    const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
                       style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    return QRect(indent, 0, std::max(0, width - indent), height);
}

int WrappedCheckBox::heightForWidth(int width) const {
    // The height of 10000 is just ample room; boundingRect returns what the wrapped text really
    // takes.
    const QRect bounds = fontMetrics().boundingRect(captionRect(width, 10000), TextFlags, text());
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    // A caption lower than the indicator, an empty one for instance, must not cut the indicator
    // off.
    return std::max(bounds.height(), indicator);
}

void WrappedCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The indicator at the first line; the caption drawn here, wrapped.
    option.text.clear();
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    const int firstLine = fontMetrics().height();
    // Centred on the first line: a line of 18 and an indicator of 14 put it at y = 2. An indicator
    // taller than the line starts at 0.
    option.rect =
        QRect(0, std::max(0, (firstLine - indicator) / 2), option.rect.width(), indicator);
    style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionRect(width(), height()), TextFlags, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Frames the text as it wrapped, not the whole width of the widget.
        focus.rect = fontMetrics().boundingRect(captionRect(width(), height()), TextFlags, text());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

bool WrappedCheckBox::hitButton(const QPoint& pos) const {
    // The whole widget takes the click, so the wrapped lines below the first one work too.
    return rect().contains(pos);
}

} // namespace vardeck::config
