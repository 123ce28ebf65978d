// The options window's group of general purpose plug-ins.
#include "ui/plugins/generalpluginsgroup.h"

#include "app/settingsmodel.h"
#include "plugins/generalpluginhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using vardeck::plugins::GeneralPlugin;

// Shows the plug-ins of a GeneralPluginHost and lets the user load and configure them. The button
// and the start-up autoload share loadAndList and differ only in the flag handed to the host. The
// combo box is filled in the host's order, so a row number doubles as the plug-in's index when
// Config is pressed. The autostart box and its setting follow each other through signals.
TGeneralPluginsGroup::TGeneralPluginsGroup(vardeck::plugins::GeneralPluginHost& host,
                                           vardeck::app::SettingsModel& settings, QWidget* parent)
    : QGroupBox(QStringLiteral("General Purpose Plug-ins"), parent), m_host(host),
      m_settings(settings) {
    setObjectName(QStringLiteral("genpluginsGroup"));
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    genpluginComboBox = new QComboBox(this);
    named(genpluginComboBox, "genpluginComboBox")->setGeometry(12, 24, 260, 22);
    configpluginBtn = new QPushButton(QStringLiteral("Config"), this);
    named(configpluginBtn, "configpluginBtn")->setGeometry(280, 23, 80, 25);
    pluginsloadBtn = new QPushButton(QStringLiteral("Load Plugins"), this);
    named(pluginsloadBtn, "pluginsloadBtn")->setGeometry(280, 54, 80, 25);
    pluginsautostartCheck = new QCheckBox(QStringLiteral("Autoload Plug-ins on Start"), this);
    named(pluginsautostartCheck, "pluginsautostartCheck")->setGeometry(12, 56, 260, 20);
    setMinimumSize(372, 88);

    connect(pluginsloadBtn, &QPushButton::clicked, this,
            &TGeneralPluginsGroup::pluginsloadBtnClick);
    connect(configpluginBtn, &QPushButton::clicked, this,
            &TGeneralPluginsGroup::configpluginBtnClick);
    connect(pluginsautostartCheck, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.edit([on](TVardeckSettings& s) { s.PluginsAutostart = on; });
    });
    // The key is spelled with a hyphen, unlike the field PluginsAutostart. If the box's own edit
    // comes back here, setChecked finds the state unchanged and emits no toggled, so the two
    // connections cannot loop.
    connect(&m_settings, &vardeck::app::SettingsModel::changed, this, [this](const QString& key) {
        if (key == QLatin1String("Plug-insAutostart"))
            showAutostartSetting();
    });
    // Runs after the connections: a setting that is on checks the box, which passes once through
    // the toggled handler and stores the same value again.
    showAutostartSetting();
}

void TGeneralPluginsGroup::showAutostartSetting() {
    pluginsautostartCheck->setChecked(m_settings.values().PluginsAutostart);
}

void TGeneralPluginsGroup::pluginsloadBtnClick() {
    loadAndList(false);
}

void TGeneralPluginsGroup::autoload() {
    loadAndList(true);
}

void TGeneralPluginsGroup::loadAndList(bool autoload) {
    genpluginComboBox->clear();
    m_host.load(autoload);
    for (const GeneralPlugin& plugin : m_host.plugins())
        genpluginComboBox->addItem(QString::fromUtf8(plugin.description.c_str()));
    genpluginComboBox->setCurrentIndex(genpluginComboBox->count() > 0 ? 0 : -1);
    pluginsloadBtn->setEnabled(false);
}

void TGeneralPluginsGroup::configpluginBtnClick() {
    // An empty list has the current index -1, which must not reach the host as a plug-in number.
    if (genpluginComboBox->count() > 0)
        m_host.configure(genpluginComboBox->currentIndex());
}
