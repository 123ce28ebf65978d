// The main window's key preview: hot keys win over the focused control.
#include "ui/mainwindow/hotkeyfilter.h"

#include "app/hotkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vardeck::core {

HotKeyFilter::HotKeyFilter(QWidget* window, app::CommandTable& commands)
    : QObject(window), m_window(window), m_commands(commands) {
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
    // A held key would toggle a mode many times a second.
    if (key->isAutoRepeat())
        return false;
    const auto command = app::hotKeyCommand(key->key(), key->modifiers());
    if (!command)
        return false;
    m_commands.trigger(*command);
    return true;
}

} // namespace vardeck::core
