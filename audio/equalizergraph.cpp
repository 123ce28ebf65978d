// The equalizer's response graph.
#include "audio/equalizergraph.h"

#include <QPainter>
#include <QPolygon>

// Paints the graph in layers, frame, title, grid and curve, so that the yellow line ends up on
// top.
QImage drawEqualizerGraph(QSize size, const std::array<int, 10>& positions, const QFont& font) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(46, 46, 46));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);

    // The title shares the grid's colour: black on black would hide it.
    const QColor grid(40, 40, 40);
    painter.setPen(grid);
    painter.setFont(font);
    // drawText places the baseline, so adding the ascent puts the top of the text at y = 10.
    painter.drawText(QPoint(10, 10 + QFontMetrics(font).ascent()),
                     QStringLiteral("Equalyzer Graph"));
    // The limits are fixed; lines beyond a smaller image are clipped.
    for (int y = 10; y <= 300; y += 10)
        painter.drawLine(0, y, size.width(), y);
    for (int x = 10; x <= 400; x += 10)
        painter.drawLine(x, 0, x, size.height());

    QPolygon curve;
    curve << QPoint(0, size.height() / 2);
    // Slider 1 lands at x = 32 - 24 = 8; a position of 100 gives 32.5, cut to y = 32. Larger
    // positions lie lower.
    for (std::size_t i = 0; i < positions.size(); ++i)
        curve << QPoint(EqualizerSliderLefts[i] - 24, static_cast<int>(positions[i] * 0.325));
    curve << QPoint(size.width(), size.height() / 2);
    painter.setPen(QColor(255, 255, 0));
    painter.drawPolyline(curve);
    return image;
}
