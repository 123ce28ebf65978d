// A vertical segment level meter over 0..32000: 9 green, 9 yellow and 5 red
// segments from the bottom up, the green ones spanning 15000, the yellow
// ones 10000 and the red ones 7000 of the range.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vardeck::widgets {

struct MeterScale {
    static constexpr int Maximum = 32000;
    static constexpr int GreenMax = 15000;
    static constexpr int YellowMax = 10000;
    static constexpr int RedMax = 7000;
    static constexpr int GreenSegments = 9;
    static constexpr int YellowSegments = 9;
    static constexpr int RedSegments = 5;
    static constexpr int Segments = GreenSegments + YellowSegments + RedSegments;

    // The value at which segment `i` (0 = bottom) begins.
    static double segmentStart(int i);
    // How many segments light for `value`: every segment the value has
    // entered (its start lies below the value).
    static int litSegments(int value);
    // The lit colour of segment `i`.
    static QColor segmentColor(int i);
};

// Paints a meter of `size` showing `value` (clamped to 0..32000); unlit
// segments are a dark shade of their colour.
QImage renderSegmentMeter(int value, QSize size);

class SegmentMeter : public QWidget {
    Q_OBJECT

public:
    explicit SegmentMeter(QWidget* parent = nullptr);

    int value() const { return m_value; }
    // Clamped to 0..32000.
    void setValue(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_value = 0;
};

} // namespace vardeck::widgets
