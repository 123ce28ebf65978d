// The options window's hidden group of visualisation plug-ins.
#include "ui/plugins/vispluginsgroup.h"

#include "plugins/vispluginhost.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <string>
#include <vector>

// Drives the visualisation modules of a VisPluginHost from the options window. The steps build on
// one another: list the plug-ins, choose one to get its modules, start a module, and meterTick
// then feeds it frames until it is closed or asks to end. Both combo boxes keep the order in which
// the host returned the entries, because their row numbers are handed back to it as indexes. The
// Tag property only mirrors the running state; the host's isRunning decides whether a tick is
// delivered.
TVisPluginsGroup::TVisPluginsGroup(vardeck::plugins::VisPluginHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("Visual (Experimantal)"), parent), m_host(host) {
    setObjectName(QStringLiteral("vispluginsGroup"));
    // Two columns (the plug-in, its modules) over one row of buttons, to fit
    // below the general purpose group on the General page.
    auto* pluginLabel = new QLabel(QStringLiteral("Plug-in"), this);
    pluginLabel->setGeometry(12, 20, 196, 16);
    vispluginsComboBox = new QComboBox(this);
    vispluginsComboBox->setObjectName(QStringLiteral("vispluginsComboBox"));
    vispluginsComboBox->setGeometry(12, 36, 196, 22);
    auto* moduleLabel = new QLabel(QStringLiteral("Plug-in Modules"), this);
    moduleLabel->setGeometry(216, 20, 196, 16);
    vispliginsmodComboBox = new QComboBox(this);
    vispliginsmodComboBox->setObjectName(QStringLiteral("vispliginsmodComboBox"));
    vispliginsmodComboBox->setGeometry(216, 36, 196, 22);
    const auto button = [this](QPushButton*& member, const char* name, const char* caption,
                               int left) {
        member = new QPushButton(QString::fromLatin1(caption), this);
        member->setObjectName(QString::fromLatin1(name));
        member->setGeometry(left, 64, 96, 25);
    };
    button(Button2, "Button2", "Load Plugins", 12);
    button(Button3, "Button3", "Load Module", 113);
    button(Button5, "Button5", "Config", 214);
    button(Button4, "Button4", "Close", 315);
    setMinimumSize(420, 96);
    setRunning(false);

    showMessage = [this](const QString& text) { QMessageBox::information(this, QString(), text); };

    connect(Button2, &QPushButton::clicked, this, &TVisPluginsGroup::Button2Click);
    // The activated signal comes from a choice by the user, also when the same row is picked
    // again. Filling the list in Button2Click therefore does not choose a plug-in by itself.
    connect(vispluginsComboBox, &QComboBox::activated, this,
            &TVisPluginsGroup::vispluginsComboBoxClick);
    connect(Button3, &QPushButton::clicked, this, &TVisPluginsGroup::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TVisPluginsGroup::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &TVisPluginsGroup::Button4Click);
}

void TVisPluginsGroup::setRunning(bool running) {
    vispliginsmodComboBox->setProperty("Tag", running ? 1 : 0);
}

void TVisPluginsGroup::Button2Click() {
    vispluginsComboBox->clear();
    for (const std::string& description : m_host.listPlugins())
        vispluginsComboBox->addItem(QString::fromUtf8(description.c_str()));
    vispluginsComboBox->setCurrentIndex(vispluginsComboBox->count() > 0 ? 0 : -1);
    Button2->setEnabled(false);
}

void TVisPluginsGroup::vispluginsComboBoxClick() {
    if (vispluginsComboBox->count() == 0)
        return;
    // Ends a module of the plug-in chosen before and clears Tag before the host is asked for
    // another plug-in.
    Button4Click();
    std::vector<std::string> modules;
    if (!m_host.choosePlugin(vispluginsComboBox->currentIndex(), modules)) {
        showMessage(QStringLiteral("Error Loading Plugin!"));
        return;
    }
    vispliginsmodComboBox->clear();
    for (const std::string& description : modules)
        vispliginsmodComboBox->addItem(QString::fromUtf8(description.c_str()));
    vispliginsmodComboBox->setCurrentIndex(vispliginsmodComboBox->count() > 0 ? 0 : -1);
}

void TVisPluginsGroup::Button3Click() {
    using Start = vardeck::plugins::VisPluginHost::ModuleStart;
    // The index is -1 while the module box is empty. Only Started raises Tag; InitFailed gives a
    // message, and NoModule passes in silence.
    switch (m_host.loadModule(vispliginsmodComboBox->currentIndex())) {
    case Start::Started:
        setRunning(true);
        break;
    case Start::InitFailed:
        showMessage(QStringLiteral("Error Loading Plugin!"));
        break;
    case Start::NoModule:
        break;
    }
}

void TVisPluginsGroup::Button5Click() {
    m_host.configure();
}

void TVisPluginsGroup::Button4Click() {
    // Also reached from vispluginsComboBoxClick on a new choice, so the host can be asked to close
    // when no module runs.
    m_host.close();
    setRunning(false);
}

void TVisPluginsGroup::meterTick() {
    if (!m_host.isRunning())
        return;
    using vardeck::plugins::VisFrame;
    VisFrame frame;
    // Zeroed first, so that values the source leaves unwritten count as silence.
    int16_t left[VisFrame::Samples] = {};
    int16_t right[VisFrame::Samples] = {};
    // With no source, or a count of 0, the module still gets a silent frame and goes on rendering
    // while nothing plays.
    if (sampleSource && sampleSource(left, right) > 0)
        vardeck::plugins::analyseVisBlock(left, right, frame);
    else
        vardeck::plugins::silentVisFrame(frame);
    if (!m_host.tick(frame))
        setRunning(false); // the module asked to end
}
