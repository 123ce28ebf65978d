// Segment level meters: the scale and the painting.
#include "ui/widgets/segmentmeter.h"

#include <QPainter>
#include <algorithm>
#include <map>
#include <tuple>

namespace vardeck::widgets {

double MeterScale::segmentStart(int i) {
    if (i < GreenSegments)
        return double(GreenMax) * i / GreenSegments;
    i -= GreenSegments;
    if (i < YellowSegments)
        return GreenMax + double(YellowMax) * i / YellowSegments;
    i -= YellowSegments;
    return GreenMax + YellowMax + double(RedMax) * i / RedSegments;
}

int MeterScale::litSegments(int value) {
    int lit = 0;
    while (lit < Segments && segmentStart(lit) < value)
        ++lit;
    return lit;
}

QColor MeterScale::segmentColor(int i) {
    if (i < GreenSegments)
        return QColor(40, 220, 70);
    if (i < GreenSegments + YellowSegments)
        return QColor(240, 220, 40);
    return QColor(240, 50, 40);
}

QImage renderSegmentMeter(int value, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    if (size.isEmpty())
        return image;
    QPainter p(&image);
    const int lit = MeterScale::litSegments(std::clamp(value, 0, MeterScale::Maximum));
    const double pitch = double(size.height()) / MeterScale::Segments;
    for (int i = 0; i < MeterScale::Segments; ++i) {
        // Segment i from the bottom; a one-pixel gap above each.
        const int bottom = size.height() - int(i * pitch);
        const int top = size.height() - int((i + 1) * pitch);
        const int height = std::max(1, bottom - top - 1);
        const QColor on = MeterScale::segmentColor(i);
        const QColor color = i < lit ? on : QColor(on.red() / 8, on.green() / 8, on.blue() / 8);
        p.fillRect(QRect(0, bottom - height, size.width(), height), color);
    }
    return image;
}

SegmentMeter::SegmentMeter(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SegmentMeter::setValue(int value) {
    value = std::clamp(value, 0, MeterScale::Maximum);
    if (value == m_value)
        return;
    // The picture changes only when another segment lights or goes out;
    // the meters get a new value on every refresh tick.
    const bool redraw = MeterScale::litSegments(value) != MeterScale::litSegments(m_value);
    m_value = value;
    if (redraw)
        update();
}

void SegmentMeter::paintEvent(QPaintEvent*) {
    // A meter has 24 pictures per size, and six meters of one size repaint
    // many times a second: each picture is drawn once and kept.
    static std::map<std::tuple<int, int, int>, QImage> pictures;
    const int lit = MeterScale::litSegments(m_value);
    const auto key = std::make_tuple(width(), height(), lit);
    auto at = pictures.find(key);
    if (at == pictures.end()) {
        if (pictures.size() > 256) // sizes come and go with skins
            pictures.clear();
        at = pictures.emplace(key, renderSegmentMeter(m_value, size())).first;
    }
    QPainter(this).drawImage(0, 0, at->second);
}

} // namespace vardeck::widgets
