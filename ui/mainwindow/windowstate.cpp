// Window state in place: stay on top through the native window's flags, the
// task-bar entry through the X11 window manager's state hints.
#include "ui/mainwindow/windowstate.h"

#include "ui/widgets/x11connection.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vardeck::core {

namespace {

constexpr const char* SkipTaskbarProperty = "vardeckSkipTaskbar";

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    return root;
}

// The window's own _NET_WM_STATE property with `state` added or taken out:
// what a window manager reads when it starts managing the window.
void writeStateProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmState,
                        xcb_atom_t state, bool set) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, netWmState, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<xcb_atom_t> states;
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        states.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    std::erase(states, state);
    if (set)
        states.push_back(state);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
}

// Both ways of EWMH's _NET_WM_STATE: the request to the window manager (for
// a window it manages; one it does not yet manage ignores it) and the
// property (read when it starts managing the window).
void changeNetWmState(xcb_window_t window, const char* stateName, bool set) {
    xcb_connection_t* connection = widgets::x11Connection();
    if (!connection || !window)
        return;
    const xcb_atom_t netWmState = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t state = atom(connection, stateName);
    const xcb_window_t root = rootOf(connection, window);
    if (netWmState == XCB_ATOM_NONE || state == XCB_ATOM_NONE || root == XCB_WINDOW_NONE)
        return;
    writeStateProperty(connection, window, netWmState, state, set);

    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = netWmState;
    event.data.data32[0] = set ? 1 : 0; // _NET_WM_STATE_ADD / _NET_WM_STATE_REMOVE
    event.data.data32[1] = state;
    event.data.data32[2] = 0;
    event.data.data32[3] = 1; // from a normal application
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// Puts the task-bar state back each time the window is shown.
class SkipTaskbarKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* widget = static_cast<QWidget*>(watched);
            if (skipsTaskbar(*widget))
                changeNetWmState(xcb_window_t(widget->winId()), "_NET_WM_STATE_SKIP_TASKBAR", true);
        }
        return false;
    }
};

} // namespace

void setStaysOnTop(QWidget& window, bool on) {
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags == window.windowFlags())
        return;
    QWindow* native = window.windowHandle();
    if (!native) {
        window.setWindowFlags(flags); // nothing native to re-create yet
        return;
    }
    // QWidget::setWindowFlags would hide the window and re-create its native
    // one; the native window takes the new flags as they are.
    window.overrideWindowFlags(flags);
    native->setFlags(flags);
}

void setSkipTaskbar(QWidget& window, bool skip) {
    if (!window.property(SkipTaskbarProperty).isValid())
        window.installEventFilter(new SkipTaskbarKeeper(&window));
    const bool before = skipsTaskbar(window);
    window.setProperty(SkipTaskbarProperty, skip);
    if (before != skip && window.windowHandle())
        changeNetWmState(xcb_window_t(window.winId()), "_NET_WM_STATE_SKIP_TASKBAR", skip);
}

bool skipsTaskbar(const QWidget& window) {
    return window.property(SkipTaskbarProperty).toBool();
}

} // namespace vardeck::core
