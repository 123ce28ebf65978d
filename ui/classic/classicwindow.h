// What the three classic windows share: a frameless window showing a
// picture painted at 1x (or doubled), its input mapped back to 1x, moved by
// its title bar, shaped by the skin's region and its cursor.
#pragma once

#include "skins/classic/classicskin.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace vardeck::ui::classic {

class ClassicWindow : public QWidget {
    Q_OBJECT

public:
    explicit ClassicWindow(QWidget* parent = nullptr);

    bool doubleSize() const { return m_doubleSize; }
    void setDoubleSize(bool on);
    int scale() const { return m_doubleSize ? 2 : 1; }
    // A point of the widget in the skin's 1x coordinates.
    QPoint toSkin(QPoint widgetPoint) const { return widgetPoint / scale(); }
    // The window's shape from the skin's region (none: a rectangle), at the
    // window's scale, and the skin's cursors, `normal` where no other fits.
    void useShape(const skins::classic::Region& region, const skins::classic::ClassicSkin& skin,
                  const QString& normal);
    // The skin's cursor `name` over the part under the pointer (the normal
    // one when the skin has none of that name).
    void showCursor(const QString& name);

signals:
    // The window was dragged by its title bar to a new place.
    void dragStarted();
    void dragged(QPoint delta);
    void dragFinished();

protected:
    // Fits the widget to a 1x size times the scale and repaints.
    void fitTo(QSize size);
    void showPicture(const QImage& picture);
    // The title bar drag: begins at a press, follows the moves, ends at the
    // release. On Wayland the compositor moves the window itself.
    void beginMove(QPoint globalPoint);
    bool followMove(QPoint globalPoint);
    bool endMove();
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Doubled sizes change the picture only: the face repaints.
    virtual void repaintState() = 0;

private:
    QImage m_picture;
    bool m_doubleSize = false;
    bool m_moving = false;
    QPoint m_grab;
    skins::classic::Region m_region;
    const skins::classic::ClassicSkin* m_cursorSkin = nullptr;
    QString m_normalCursor;
    QString m_cursorShown;
};

} // namespace vardeck::ui::classic
