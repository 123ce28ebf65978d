// The classic main window (275 x 116): the skin's picture of the player's
// state, its buttons on the command table and the player, its visualiser
// fed by the decoder's spectrum and sample tap.
#pragma once

#include "app/player.h"
#include "audio/xaudiomitspectrum.h"
#include "skins/classic/classicstate.h"
#include "ui/classic/classicwindow.h"

#include <QPointer>

#include <functional>

namespace vardeck::app {
class Shell;
class Player;
} // namespace vardeck::app

namespace vardeck::ui::classic {

class ClassicMainWindow : public ClassicWindow {
    Q_OBJECT

public:
    // `skin` must outlive the window (the face keeps it).
    ClassicMainWindow(app::Shell& shell, const skins::classic::ClassicSkin* skin);
    ~ClassicMainWindow() override;

    void setSkin(const skins::classic::ClassicSkin* skin);
    const skins::classic::MainWindowState& state() const { return m_state; }
    // The face's toggles: whether the other two windows show.
    void setOtherWindowsShown(bool equalizer, bool playlist);
    // Runs what a click on `control` runs (the buttons and toggles).
    void runControl(skins::classic::MainControl control);
    // The visualiser takes the decoder's spectrum while the face is on.
    void attachVisualiser(bool on);

signals:
    void equalizerToggleClicked();
    void playlistToggleClicked();
    void doubleSizeToggleClicked();
    void shadeToggled(bool shaded);

protected:
    void repaintState() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void follow();
    void refreshSong();
    void refreshModes();
    void followPlayState(int state);
    void setSlider(skins::classic::MainControl control, double value);
    void visualiserTick();
    void showSpectrum(const quint8* bands, int count);
    void showMenu(QPoint globalPoint);
    void updateTitleScroll();
    QString cursorFor(skins::classic::MainControl control) const;

    app::Shell& m_shell;
    app::Player& m_player;
    QPointer<app::Player> m_playerAlive;
    const skins::classic::ClassicSkin* m_skin;
    skins::classic::MainWindowState m_state;
    int m_balance = 0;
    bool m_visualiserAttached = false;
    TXaudioSpectrumEvent m_otherSpectrum;
    bool m_seeking = false;
};

} // namespace vardeck::ui::classic
