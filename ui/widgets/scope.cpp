// Scope: the scrolling load trace of the options window's system monitor.
#include "ui/widgets/scope.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vardeck::widgets {

namespace {
// Keeps the latest values in a queue and draws them as a line whose newest point sits near the
// right edge. addValue clamps, appends and drops the oldest; paintEvent redraws grid and trace
// from the queue, or the flat base line while the queue is empty.
constexpr int StepPixels = 2; // horizontal distance between two values
}

Scope::Scope(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Scope::setBaseLine(int percent) {
    m_baseLine = std::clamp(percent, 0, 100);
    update();
}

void Scope::addValue(int percent) {
    if (!m_active)
        return;
    m_values.push_back(std::clamp(percent, 0, 100));
    // Only what fits across the widget is kept.
    const std::size_t keep = std::size_t(std::max(2, width() / StepPixels + 2));
    // At 120 pixels wide 62 values stay: their 61 steps span 122 pixels, just past the left edge.
    // After the widget has narrowed, several may have to go at once.
    while (m_values.size() > keep)
        m_values.pop_front();
    update();
}

void Scope::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const int h = height() - 1;
    // Percent is turned over because y grows downwards: with h 39, 0 gives 39, 50 gives 20 and 100
    // gives 0.
    auto yOf = [h](int percent) { return h - percent * h / 100; };
    painter.setPen(QColor(0, 96, 0));
    for (int x = 0; x < width(); x += 10)
        painter.drawLine(x, 0, x, h);
    painter.setPen(QColor(0, 255, 0));
    if (m_values.empty()) {
        painter.drawLine(0, yOf(m_baseLine), width(), yOf(m_baseLine));
        return;
    }
    QPainterPath trace;
    int x = width() - 1 - int(m_values.size() - 1) * StepPixels;
    trace.moveTo(x, yOf(m_values.front()));
    for (std::size_t i = 1; i < m_values.size(); ++i) {
        x += StepPixels;
        trace.lineTo(x, yOf(m_values[i]));
    }
    painter.drawPath(trace);
}

} // namespace vardeck::widgets
