// A shown window's state changed in place: stay on top and the task-bar
// entry, without re-creating the native window (which on X11 blinks, gets a
// new id and comes up above the open dialogs, and on Wayland is put anew by
// the compositor).
#pragma once

class QWidget;

namespace vardeck::core {

// Keeps `window` above the other windows, or back in the normal order. The
// widget's flags and its native window's flags change together; on X11 Qt
// sends the window manager the _NET_WM_STATE_ABOVE request for a mapped
// window. On Wayland the compositor decides (xdg-shell has no "above").
void setStaysOnTop(QWidget& window, bool on);

// Hides `window`'s task-bar entry (or gives it back) while it stays a normal
// window. On X11 through _NET_WM_STATE_SKIP_TASKBAR: a client message to the
// window manager for a managed window, the property itself for one not yet
// managed, and again each time the window is shown (a window manager drops
// the state of a withdrawn window). Elsewhere nothing: Wayland has no such
// request, the compositor decides.
void setSkipTaskbar(QWidget& window, bool skip);

// True when `window`'s task-bar entry is asked to be hidden.
bool skipsTaskbar(const QWidget& window);

} // namespace vardeck::core
