// TVisPluginsGroup: the options window's group of visualisation plug-ins,
// "Visual (Experimantal)", on the General page below the general purpose
// plug-ins. A view over a VisPluginHost, fed with the sound by meterTick.
#pragma once

#include <QGroupBox>

#include <cstdint>
#include <functional>

class QComboBox;
class QPushButton;

namespace vardeck::plugins {
class VisPluginHost;
}

class TVisPluginsGroup : public QGroupBox {
    Q_OBJECT

public:
    // `host` must outlive the group.
    explicit TVisPluginsGroup(vardeck::plugins::VisPluginHost& host, QWidget* parent = nullptr);

    QComboBox* vispluginsComboBox;    // "Plug-in"
    QComboBox* vispliginsmodComboBox; // "Plug-in Modules"; property "Tag" 1 while a module runs
    QPushButton* Button2;             // "Load Plugins"
    QPushButton* Button3;             // "Load Module"
    QPushButton* Button5;             // "Config"
    QPushButton* Button4;             // "Close"

    // Shows a plain message ("Error Loading Plugin!"); a message box unless
    // replaced.
    std::function<void(const QString&)> showMessage;

    // Where the sound comes from: fills `left` and `right` (576 values each)
    // with the newest frames, oldest first, and returns how many are real
    // (0: nothing plays). Unset: silence.
    std::function<int(int16_t* left, int16_t* right)> sampleSource;

public slots:
    void Button2Click();
    void vispluginsComboBoxClick();
    void Button3Click();
    void Button5Click();
    void Button4Click();
    // A tick of the level-meter timer: the running module gets the newest
    // frames of sampleSource, their waveform and spectrum, and renders.
    void meterTick();

private:
    void setRunning(bool running);

    vardeck::plugins::VisPluginHost& m_host;
};
