// TinternetPage: protocol filter and update schedule.
#include "ui/options/internetPage.h"
#include "ui/options/pagecontrols.h"

#include "ui/options/settingsbinding.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace vardeck::config;

namespace {

template <typename Button>
Button* control(QWidget* parent, const char* name, const char* caption, int left, int top,
                int width = 200) {
    return placedControl<Button>(parent, name, QString::fromLatin1(caption),
                                 {left, top, width, 18});
}

} // namespace

TinternetPage::TinternetPage(vardeck::app::SettingsModel& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    setObjectName(QStringLiteral("internetPage"));

    auto* protocols = new QGroupBox(QStringLiteral("Protocols to use"), this);
    protocols->setGeometry(0, 0, 426, 150);
    allowprotocolsCheck = control<QRadioButton>(protocols, "allowprotocolsCheck",
                                                "Allow All Internet Protocols", 8, 18);
    someprotocolsCheck =
        control<QRadioButton>(protocols, "someprotocolsCheck", "Alnly some Protocols", 8, 38);
    noprotocolsCheck =
        control<QRadioButton>(protocols, "noprotocolsCheck", "No Internet Connections", 8, 58);
    protocolsGroup = new QGroupBox(QStringLiteral("Protocols"), protocols);
    protocolsGroup->setGeometry(230, 14, 180, 124);
    httpCheck = control<QCheckBox>(protocolsGroup, "httpCheck", "HTTP", 8, 18, 150);
    ftpCheck = control<QCheckBox>(protocolsGroup, "ftpCheck", "FTP", 8, 42, 150);
    updCheck = control<QCheckBox>(protocolsGroup, "updCheck", "UPD", 8, 66, 150);
    icyCheck = control<QCheckBox>(protocolsGroup, "icyCheck", "ICY", 8, 90, 150);

    auto* updates = new QGroupBox(QStringLiteral("Program Updates"), this);
    updates->setGeometry(0, 158, 426, 110);
    dayupdateCheck = control<QRadioButton>(updates, "dayupdateCheck", "Evry Day", 8, 18);
    weekupdateCheck = control<QRadioButton>(updates, "weekupdateCheck", "Evry Week", 8, 38);
    monthupdateCheck = control<QRadioButton>(updates, "monthupdateCheck", "Evry Month", 8, 58);
    manualupdateCheck = control<QRadioButton>(updates, "manualupdateCheck", "Manual Update", 8, 78);
    updateBtn = placedControl<QPushButton>(
        updates, "updateBtn", QStringLiteral("Look for and Update"), {230, 40, 160, 25});

    // "Alnly some Protocols" is the stored opposite of "Allow All"; "No
    // Internet Connections" is not stored and reads back as "only some".
    bindCheck(allowprotocolsCheck, settings, "AllowAllProtocols");
    bindCheckInverted(someprotocolsCheck, settings, "AllowAllProtocols");
    bindCheck(httpCheck, settings, "HTTPProtocol");
    bindCheck(ftpCheck, settings, "FTPProtocol");
    bindCheck(updCheck, settings, "UPDProtocol");
    bindCheck(icyCheck, settings, "ICYProtocol");
    bindChoice({dayupdateCheck, weekupdateCheck, monthupdateCheck, manualupdateCheck}, settings,
               "Update");
    followKeys(this, settings, {"AllowAllProtocols"}, [this] { enableProtocols(); });

    connect(allowprotocolsCheck, &QRadioButton::clicked, this,
            &TinternetPage::allowprotocolsCheckClick);
    connect(someprotocolsCheck, &QRadioButton::clicked, this,
            &TinternetPage::someprotocolsCheckClick);
    connect(noprotocolsCheck, &QRadioButton::clicked, this, &TinternetPage::noprotocolsCheckClick);
    connect(updateBtn, &QPushButton::clicked, this, &TinternetPage::updateBtnClick);
}

void TinternetPage::enableProtocols() {
    const bool some = !m_settings.values().AllowAllProtocols;
    for (QCheckBox* box : {httpCheck, ftpCheck, updCheck, icyCheck})
        box->setEnabled(some);
}

// The two stored choices go through their bindings; the boxes follow.
void TinternetPage::allowprotocolsCheckClick() {
    enableProtocols();
}
void TinternetPage::someprotocolsCheckClick() {
    enableProtocols();
}

// Clears "Allow All" only: the boxes keep their ticks and enabled state.
void TinternetPage::noprotocolsCheckClick() {
    const bool enabled = httpCheck->isEnabled();
    m_settings.edit([](TVardeckSettings& s) { s.AllowAllProtocols = false; });
    // The stored choice shows as "only some"; this one stays chosen.
    noprotocolsCheck->setChecked(true);
    for (QCheckBox* box : {httpCheck, ftpCheck, updCheck, icyCheck})
        box->setEnabled(enabled);
}

void TinternetPage::updateBtnClick() {
    if (lookForUpdate)
        lookForUpdate();
}
