// The main window's key preview: hot keys win over the focused control.
#include "ui/mainwindow/hotkeyfilter.h"

#include "app/shell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vardeck::core {

HotKeyFilter::HotKeyFilter(QWidget* window, app::Shell& shell)
    : QObject(window), m_window(window), m_shell(shell) {
    qApp->installEventFilter(this);
}

bool HotKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Keys typed into the window itself or any of its controls; its menus
    // are windows of their own and keep their keys.
    if (static_cast<QWidget*>(watched)->window() != m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return m_shell.pressKey(key->key(), key->modifiers(), key->isAutoRepeat());
}

} // namespace vardeck::core
