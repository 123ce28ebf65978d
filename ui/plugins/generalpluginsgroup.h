// TGeneralPluginsGroup: the options window's group of general purpose
// plug-ins: the list of loaded plug-ins, "Config", "Load Plugins" and
// "Autoload Plug-ins on Start". A view over a GeneralPluginHost and the
// setting Plug-insAutostart.
#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vardeck::app {
class SettingsModel;
}
namespace vardeck::plugins {
class GeneralPluginHost;
}

class TGeneralPluginsGroup : public QGroupBox {
    Q_OBJECT

public:
    // `host` and `settings` must outlive the group.
    TGeneralPluginsGroup(vardeck::plugins::GeneralPluginHost& host,
                         vardeck::app::SettingsModel& settings, QWidget* parent = nullptr);

    QComboBox* genpluginComboBox;
    QPushButton* configpluginBtn;
    QPushButton* pluginsloadBtn;
    QCheckBox* pluginsautostartCheck;

public slots:
    // "Load Plugins" (and the autoload at start-up): loads the plug-ins
    // once, lists their descriptions, selects the first and disables the
    // button for the rest of the run.
    void pluginsloadBtnClick();
    // The autoload at start-up: as "Load Plugins", but the plug-ins that
    // crashed the player in a run before are left out.
    void autoload();
    // "Config": configures the plug-in selected in the list.
    void configpluginBtnClick();

private:
    void showAutostartSetting();
    void loadAndList(bool autoload);

    vardeck::plugins::GeneralPluginHost& m_host;
    vardeck::app::SettingsModel& m_settings;
};
