// The classic equalizer window (275 x 116): ten sliders on our ten bands
// and the On lamp through the settings (as the equalizer page), the
// preamp, Auto, the presets button with our presets, the curve graph.
#pragma once

#include "skins/classic/classicstate.h"
#include "ui/classic/classicwindow.h"

namespace vardeck::app {
class Shell;
class Player;
} // namespace vardeck::app

namespace vardeck::ui::classic {

class ClassicEqualizerWindow : public ClassicWindow {
    Q_OBJECT

public:
    ClassicEqualizerWindow(app::Shell& shell, const skins::classic::ClassicSkin* skin);

    void setSkin(const skins::classic::ClassicSkin* skin);
    const skins::classic::EqualizerWindowState& state() const { return m_state; }
    // Our presets: the program folder's Presets/ and the shipped ones.
    QStringList presetNames() const;
    void applyPreset(const QString& name);

signals:
    void closeClicked();

protected:
    void repaintState() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void setBand(int band, int sliderValue);
    void showPresets(QPoint globalPoint);

    app::Shell& m_shell;
    app::Player& m_player;
    const skins::classic::ClassicSkin* m_skin;
    skins::classic::EqualizerWindowState m_state;
};

} // namespace vardeck::ui::classic
