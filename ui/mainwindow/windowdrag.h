// Moving the frameless main window by dragging its pictures, with optional
// snapping to the screen's borders.
#pragma once

#include "app/windowplacement.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace vardeck::core {

// Drags `window` while a button other than the right one is held on one of
// the watched pictures: the window follows the pointer through its move
// events (nothing ticks while the pointer rests), keeping the pointer's
// offset from the window's corner of the press. On Wayland, where a client
// cannot place its window, the compositor moves it instead
// (QWindow::startSystemMove) and no snapping applies.
class WindowDragger : public QObject {
    Q_OBJECT

public:
    WindowDragger(QWidget* window, std::function<bool()> snapToBorders, QObject* parent = nullptr);

    // Pictures that start a drag; a release on any of them ends it.
    void watch(QWidget* picture);
    bool isDragging() const { return m_dragging; }
    // The pointer's offset from the window's top-left corner.
    QPoint anchor() const { return m_anchor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(QPoint cursor);

    QWidget* m_window;
    std::function<bool()> m_snap;
    bool m_dragging = false;
    QPoint m_anchor;
};

} // namespace vardeck::core
