// The shared frame of the classic windows.
#include "ui/classic/classicwindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QWindow>

namespace vardeck::ui::classic {

ClassicWindow::ClassicWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClassicWindow::setDoubleSize(bool on) {
    if (m_doubleSize == on)
        return;
    m_doubleSize = on;
    repaintState();
}

void ClassicWindow::useShape(const skins::classic::Region& region,
                             const skins::classic::ClassicSkin& skin, const QString& normal) {
    m_region = region;
    m_cursorSkin = &skin;
    m_normalCursor = normal;
    m_cursorShown.clear();
    // The pointer is followed only where the skin has cursors to show.
    setMouseTracking(!skin.cursors.isEmpty());
    showCursor(normal);
    repaintState();
}

void ClassicWindow::showCursor(const QString& name) {
    if (!m_cursorSkin || name == m_cursorShown)
        return;
    m_cursorShown = name;
    auto cursor = m_cursorSkin->cursors.constFind(name);
    if (cursor == m_cursorSkin->cursors.constEnd())
        cursor = m_cursorSkin->cursors.constFind(m_normalCursor);
    if (cursor == m_cursorSkin->cursors.constEnd())
        unsetCursor();
    else
        setCursor(*cursor);
}

void ClassicWindow::fitTo(QSize size) {
    const QSize scaled = size * scale();
    if (this->size() != scaled)
        setFixedSize(scaled);
    if (m_region.isEmpty()) {
        clearMask();
        return;
    }
    // The region's polygons, scaled with the window; where the platform
    // has no shaped windows the mask is simply ignored.
    QRegion shape;
    for (const QPolygon& polygon : m_region) {
        QPolygon scaledPolygon;
        for (const QPoint& point : polygon)
            scaledPolygon << point * scale();
        shape += QRegion(scaledPolygon);
    }
    if (!shape.isEmpty())
        setMask(shape);
}

void ClassicWindow::showPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void ClassicWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Whole-factor high-density scaling stays sharp: nearest neighbour.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), m_picture);
}

void ClassicWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    repaintState();
}

void ClassicWindow::beginMove(QPoint globalPoint) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && windowHandle()) {
        // Wayland lets no client place its windows: the compositor moves it.
        windowHandle()->startSystemMove();
        return;
    }
    m_moving = true;
    m_grab = globalPoint - pos();
    emit dragStarted();
}

bool ClassicWindow::followMove(QPoint globalPoint) {
    if (!m_moving)
        return false;
    const QPoint target = globalPoint - m_grab;
    const QPoint delta = target - pos();
    if (!delta.isNull()) {
        move(target);
        emit dragged(delta);
    }
    return true;
}

bool ClassicWindow::endMove() {
    if (!m_moving)
        return false;
    m_moving = false;
    emit dragFinished();
    return true;
}

} // namespace vardeck::ui::classic
