// Dragging the main window and snapping it to the screen's borders.
#include "ui/mainwindow/windowdrag.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace vardeck::core {

// Moves a window by the mouse events of the widgets given to watch. A press records the anchor,
// then either hands the move to the compositor or sets m_dragging; while that is set, pointer
// moves go to moveTo, and a release clears it. The snap callback is asked on each move, so its
// answer may change during a drag.
WindowDragger::WindowDragger(QWidget* window, std::function<bool()> snapToBorders, QObject* parent)
    : QObject(parent), m_window(window), m_snap(std::move(snapToBorders)) {}

void WindowDragger::watch(QWidget* picture) {
    picture->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            break; // the right button opens a menu, never drags
        // Both points are global: a press at (510, 320) on a window at (500, 300) gives (10, 20),
        // and a pointer at (600, 400) then asks for (590, 380) before snapping.
        m_anchor = mouse->globalPosition().toPoint() - m_window->pos();
        QWindow* handle = m_window->windowHandle();
        // If the compositor refuses the move, the press falls through to the ordinary drag.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && handle &&
            handle->startSystemMove())
            break;
        m_dragging = true;
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging)
            moveTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return false; // the pictures' own handlers still see every event
}

void WindowDragger::moveTo(QPoint cursor) {
    const QScreen* screen = m_window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    const bool snap = screen && m_snap && m_snap();
    m_window->move(app::snappedWindowPosition(cursor - m_anchor, m_window->size(), area, snap));
}

} // namespace vardeck::core
