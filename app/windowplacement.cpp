#include "app/windowplacement.h"

#include <algorithm>

namespace vardeck::app {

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
    return {first.x() + (first.width() - window.width()) / 2,
            first.y() + (first.height() - window.height()) / 2};
}

} // namespace vardeck::app
