// The classic playlist window: our playlist in the skin's colours and
// font, resizable in the classic steps (25 x 29), its scroll bar and total
// time, the bottom bar's menus on our playlist commands.
#pragma once

#include "skins/classic/classicstate.h"
#include "ui/classic/classicwindow.h"

namespace vardeck::app {
class Shell;
class Player;
} // namespace vardeck::app

namespace vardeck::ui::classic {

class ClassicPlaylistWindow : public ClassicWindow {
    Q_OBJECT

public:
    ClassicPlaylistWindow(app::Shell& shell, const skins::classic::ClassicSkin* skin);

    void setSkin(const skins::classic::ClassicSkin* skin);
    const skins::classic::PlaylistWindowState& state() const { return m_state; }
    void setSizeSteps(int widthSteps, int heightSteps);
    void setSelection(const QVector<int>& rows);
    // Runs item `item` (from the top, as the skin draws it) of the bottom
    // bar's menu `menu` (AddMenu .. ListMenu).
    void runMenuItem(skins::classic::PlaylistControl menu, int item);

signals:
    void closeClicked();

protected:
    void repaintState() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void scrollTo(int firstShown);
    int lastFirstShown() const;
    // Removes the entries `rows`, the last first, so the others keep
    // their indexes until their turn.
    void removeRows(QVector<int> rows);
    void showSortMenu();

    app::Shell& m_shell;
    app::Player& m_player;
    const skins::classic::ClassicSkin* m_skin;
    skins::classic::PlaylistWindowState m_state;
    QPoint m_resizeFrom;
    QPoint m_resizeSteps;
};

} // namespace vardeck::ui::classic
