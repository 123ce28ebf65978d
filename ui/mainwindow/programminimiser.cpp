// The whole program to the task bar and back.
#include "ui/mainwindow/programminimiser.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <utility>

namespace vardeck::core {

ProgramMinimiser::ProgramMinimiser(QWidget& mainWindow) : QObject(&mainWindow), m_main(mainWindow) {
    mainWindow.installEventFilter(this);
}

void ProgramMinimiser::minimise() {
    m_minimised.clear();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &m_main || !window->isVisible() || window->isMinimized())
            continue;
        // Menus and tool tips close by themselves; they have no task-bar state.
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        m_minimised.append(window);
        window->showMinimized();
    }
    m_main.showMinimized();
}

bool ProgramMinimiser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_main && event->type() == QEvent::WindowStateChange && !m_main.isMinimized() &&
        static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized)) {
        const QList<QPointer<QWidget>> windows = std::exchange(m_minimised, {});
        for (const QPointer<QWidget>& window : windows) {
            if (!window || !window->isVisible())
                continue;
            if (window->isMinimized())
                window->showNormal();
            // Qt's own idea of the state can lag the window manager's (a
            // window manager that iconifies the owned windows itself): asking
            // for the window's activation brings it back from the task bar
            // whatever Qt last heard.
            if (QWindow* handle = window->windowHandle())
                handle->requestActivate();
        }
        if (!windows.isEmpty()) {
            m_main.raise();
            m_main.activateWindow();
        }
    }
    return false;
}

} // namespace vardeck::core
