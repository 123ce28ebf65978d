// The shared frame of the classic windows.
#include "ui/classic/classicwindow.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <cstring>

namespace vardeck::ui::classic {

namespace {

// The smallest rectangle holding every pixel in which two pictures of one
// size and format differ; empty when they are equal.
QRect differingArea(const QImage& before, const QImage& after) {
    const int width = after.width();
    const size_t rowBytes = size_t(width) * 4;
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const quint32*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const quint32*>(after.constScanLine(y));
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int first = 0;
        while (a[first] == b[first])
            ++first;
        int last = width - 1;
        while (a[last] == b[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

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
    // Only what changed goes to the screen: a visualiser frame repaints and
    // flushes its box, not the window, and an unchanged picture nothing.
    const bool comparable = m_picture.size() == picture.size() &&
                            m_picture.format() == picture.format() && picture.depth() == 32;
    const QRect changed = comparable ? differingArea(m_picture, picture) : picture.rect();
    m_picture = picture;
    if (changed.isEmpty() || picture.isNull())
        return;
    if (!comparable) {
        update();
        return;
    }
    const double factor = double(width()) / picture.width();
    update(QRectF(changed.x() * factor, changed.y() * factor, changed.width() * factor,
                  changed.height() * factor)
               .toAlignedRect());
}

void ClassicWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Whole-factor high-density scaling stays sharp: nearest neighbour.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (m_picture.isNull() || width() <= 0)
        return;
    // Just the part asked for, from the same part of the picture.
    const QRect area = event->rect();
    const double factor = double(m_picture.width()) / width();
    const QRect source =
        QRectF(area.x() * factor, area.y() * factor, area.width() * factor, area.height() * factor)
            .toAlignedRect();
    painter.drawImage(area, m_picture, source);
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
