// Scope: a small oscilloscope trace of values 0-100 that scrolls from right
// to left, one step per value added, over a base line drawn at `baseLine`
// percent of its height until values come.
#pragma once

#include <QWidget>

#include <deque>

namespace vardeck::widgets {

class Scope : public QWidget {
    Q_OBJECT

public:
    explicit Scope(QWidget* parent = nullptr);

    // Where the flat line lies before any value: 0 bottom, 100 top.
    void setBaseLine(int percent);
    int baseLine() const { return m_baseLine; }
    // Whether added values move the trace; a stopped scope ignores them.
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }

    // Adds one value (clamped to 0-100) at the right edge.
    void addValue(int percent);
    const std::deque<int>& values() const { return m_values; }

    QSize sizeHint() const override { return {120, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_baseLine = 50;
    bool m_active = false;
    std::deque<int> m_values;
};

} // namespace vardeck::widgets
