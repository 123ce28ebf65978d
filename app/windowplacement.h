// The main window's placement rules: snapping a dragged window to the
// screen's borders, and a stored place that may no longer be on a screen.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vardeck::app {

// Where a window of `window` size goes when the pointer asks for its plain
// top-left `plain` on `screen`. Without `snap` that is `plain`. With it the
// first rule that applies, with dv = trunc(height × 0.02) and
// dh = trunc(width × 0.02): near the top → top edge; near the left → left
// edge; near the right → right edge; near the bottom → bottom edge; else
// `plain`. Only one edge snaps at a time.
QPoint snappedWindowPosition(QPoint plain, QSize window, const QRect& screen, bool snap);

// Where a window of `window` size stored at `stored` is put at start:
// `stored` while a strip along its top (where it is dragged) lies on one of
// `screens`; else, as after a monitor was removed, the middle of the first
// screen, so that the frameless window can still be reached.
QPoint reachableWindowPosition(QPoint stored, QSize window, const QList<QRect>& screens);

} // namespace vardeck::app
