// TVisPluginsGroup: the options window's group of visualisation plug-ins,
// "Visual (Experimantal)". Created hidden and never shown by the program;
// it works all the same. A view over a VisPluginHost.
#pragma once

#include <QGroupBox>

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

    QComboBox* vispluginsComboBox;     // "Plug-in"
    QComboBox* vispliginsmodComboBox;  // "Plug-in Modules"; property "Tag" 1 while a module runs
    QPushButton* Button2;              // "Load Plugins"
    QPushButton* Button3;              // "Load Module"
    QPushButton* Button5;              // "Config"
    QPushButton* Button4;              // "Close"

    // Shows a plain message ("Error Loading Plugin!"); a message box unless
    // replaced.
    std::function<void(const QString&)> showMessage;

public slots:
    void Button2Click();
    void vispluginsComboBoxClick();
    void Button3Click();
    void Button5Click();
    void Button4Click();
    // A tick of the level-meter timer with the level the meters show.
    void meterTick(int level);

private:
    void setRunning(bool running);

    vardeck::plugins::VisPluginHost& m_host;
};
