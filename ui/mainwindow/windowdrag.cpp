// Dragging the main window and snapping it to the screen's borders.
#include "ui/mainwindow/windowdrag.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace vardeck::core {

QPoint snappedWindowPosition(QPoint plain, QSize window, const QRect& screen, bool snap) {
    if (!snap)
        return plain;
    const int dv = static_cast<int>(screen.height() * 0.02);
    const int dh = static_cast<int>(screen.width() * 0.02);
    // Relative to the screen's corner, so a second screen snaps alike.
    const QPoint n = plain - screen.topLeft();
    QPoint result = n;
    if (n.y() < dv)
        result = {n.x(), 0};
    else if (n.x() < dh)
        result = {0, n.y()};
    else if (n.x() > screen.width() - window.width() - dh)
        result = {screen.width() - window.width(), n.y()};
    else if (n.y() > screen.height() - window.height() - dv)
        result = {n.x(), screen.height() - window.height()};
    return result + screen.topLeft();
}

QPoint reachableWindowPosition(QPoint stored, QSize window, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return stored;
    // Enough of the top strip to grab with the pointer. At the settings load
    // the window may not have its skin's size yet: a strip 20 pixels wide
    // at least.
    const QRect grip(stored, QSize(std::max(window.width(), 20), 20));
    for (const QRect& screen : screens) {
        const QRect seen = grip.intersected(screen);
        if (seen.width() >= 20 && seen.height() >= 10)
            return stored;
    }
    const QRect& first = screens.front();
    return {first.x() + (first.width() - window.width()) / 2, first.y() + (first.height() - window.height()) / 2};
}

WindowDragger::WindowDragger(QWidget* window, std::function<bool()> snapToBorders, QObject* parent)
    : QObject(parent), m_window(window), m_snap(std::move(snapToBorders)) {}

void WindowDragger::watch(QWidget* picture) { picture->installEventFilter(this); }

bool WindowDragger::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            break; // the right button opens a menu, never drags
        m_anchor = mouse->globalPosition().toPoint() - m_window->pos();
        QWindow* handle = m_window->windowHandle();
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
    m_window->move(snappedWindowPosition(cursor - m_anchor, m_window->size(), area, snap));
}

} // namespace vardeck::core
