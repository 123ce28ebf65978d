// The X server connection of an X11 application, for what Qt does not say
// itself (window manager state hints, covered windows); null elsewhere
// (Wayland, the offscreen platform).
#pragma once

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace vardeck::widgets {

inline xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace vardeck::widgets
