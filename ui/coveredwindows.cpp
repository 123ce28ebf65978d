// Covered windows from the X server's visibility events.
#include "ui/coveredwindows.h"

#include "app/screenpresence.h"
#include "ui/widgets/x11connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vardeck::core {

namespace {

// Watches the raw X events that Qt receives and turns them into setCovered calls on the screen
// presence. A map event of a program window makes askForVisibility select visibility events on it;
// the events that follow mark it covered or not, and an unmap event clears the mark.
bool isProgramWindow(xcb_window_t window) {
    // The handle is tested first because winId() would create a native window for a QWindow that
    // has none yet.
    for (const QWindow* own : QGuiApplication::topLevelWindows())
        if (own->handle() && own->winId() == WId(window))
            return true;
    return false;
}

// Adds the visibility changes to what this client hears of `window`,
// keeping what Qt asked for.
void askForVisibility(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return;
    // Setting the event mask replaces this client's whole mask for the window, so the new bit is
    // added to the current one.
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

} // namespace

CoveredWindows::CoveredWindows(app::ScreenPresence& presence, QObject* parent)
    : QObject(parent), m_presence(presence) {
    if (!widgets::x11Connection())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_installed = true;
}

CoveredWindows::~CoveredWindows() {
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CoveredWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by a client with SendEvent; without it the event code
    // remains.
    switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY: {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        // Mapped from now on: the server reports its visibility at once.
        if (map->event == map->window && isProgramWindow(map->window))
            askForVisibility(widgets::x11Connection(), map->window);
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
        // A parent's listener gets this event too, with the parent in `event`; only the window's
        // own notification counts.
        if (unmap->event == unmap->window)
            m_presence.setCovered(WId(unmap->window), false);
        break;
    }
    case XCB_VISIBILITY_NOTIFY: {
        const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
        // A partly covered window still counts as uncovered.
        m_presence.setCovered(WId(visibility->window),
                              visibility->state == XCB_VISIBILITY_FULLY_OBSCURED);
        break;
    }
    default:
        break;
    }
    // False lets Qt go on to handle the event itself.
    return false;
}

} // namespace vardeck::core
