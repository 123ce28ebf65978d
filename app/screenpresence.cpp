// Whether a window of the program can be seen.
#include "app/screenpresence.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace vardeck::app {

ScreenPresence::ScreenPresence(QObject* parent) : QObject(parent) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QCoreApplication::instance()->installEventFilter(this);
}

bool ScreenPresence::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        // A widget's event comes before its window has changed: the windows
        // are looked at once the event loop has handled it.
        if (!m_recheckQueued) {
            m_recheckQueued = true;
            QMetaObject::invokeMethod(this, &ScreenPresence::recheck, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return false;
}

void ScreenPresence::setCovered(WId window, bool covered) {
    if (covered == m_covered.contains(window))
        return;
    if (covered)
        m_covered.insert(window);
    else
        m_covered.remove(window);
    recheck();
}

void ScreenPresence::recheck() {
    m_recheckQueued = false;
    bool shown = false;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        // Menus and tool tips open and close with the pointer; they show
        // nothing that moves.
        const Qt::WindowType type = window->type();
        if (type == Qt::Popup || type == Qt::ToolTip)
            continue;
        if (window->isVisible() && !(window->windowStates() & Qt::WindowMinimized) &&
            !(window->handle() && m_covered.contains(window->winId()))) {
            shown = true;
            break;
        }
    }
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit changed(shown);
}

} // namespace vardeck::app
