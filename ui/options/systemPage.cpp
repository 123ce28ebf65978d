// TsystemPage: overload watch settings and the system monitor.
#include "ui/options/systemPage.h"
#include "ui/options/pagecontrols.h"

#include "ui/options/settingsbinding.h"
#include "ui/widgets/scope.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

using namespace vardeck::config;

namespace {

// The three sources of the watch: one of them is on.
struct Source {
    const char* key;
    // A pointer to member lets one loop read or write any of the three flags in whichever
    // TVardeckSettings it is handed.
    bool TVardeckSettings::*flag;
};
// Same order as the radio buttons in the constructor: index i joins a button, its key and its
// flag, so a new source has to be put at the same place in both.
constexpr Source Sources[] = {
    {"CPUPowerWarning", &TVardeckSettings::CPUPowerWarning},
    {"UsedMemWarning", &TVardeckSettings::UsedMemWarning},
    {"AllWarnings", &TVardeckSettings::AllWarnings},
};

} // namespace

// All controls are made first and bound to the model last, so that no callback can meet a member
// pointer that is not set yet.
TsystemPage::TsystemPage(vardeck::app::SettingsModel& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    setObjectName(QStringLiteral("systemPage"));

    auto* warning = new QGroupBox(QStringLiteral("System Warning"), this);
    warning->setGeometry(0, 0, 426, 150);
    pausewarningCheck = new QCheckBox(QStringLiteral("Use System Warning"), warning);
    pausewarningCheck->setObjectName(QStringLiteral("pausewarningCheck"));
    pausewarningCheck->setGeometry(8, 18, 200, 18);
    // Holds the addresses of the member pointers: the first loop fills the members through them,
    // and the binding loop further down reads the finished buttons back by the same index.
    QRadioButton** radios[] = {&cpupowerCheck, &usedmemCheck, &allsysoverCheck};
    const char* names[] = {"cpupowerCheck", "usedmemCheck", "allsysoverCheck"};
    const char* captions[] = {"Cpu Power Consumation", "Memory in Use", "All System Overload"};
    for (int i = 0; i < 3; ++i) {
        *radios[i] = new QRadioButton(QString::fromLatin1(captions[i]), warning);
        (*radios[i])->setObjectName(QLatin1String(names[i]));
        (*radios[i])->setGeometry(8, 42 + i * 20, 200, 18);
    }
    // Made without a title: pausewarningTrackChange writes the threshold into it.
    pausewarningLabel = new QGroupBox(warning);
    pausewarningLabel->setObjectName(QStringLiteral("pausewarningLabel"));
    pausewarningLabel->setGeometry(216, 18, 200, 56);
    pausewarningTrack = new QSlider(Qt::Horizontal, pausewarningLabel);
    pausewarningTrack->setObjectName(QStringLiteral("pausewarningTrack"));
    pausewarningTrack->setRange(0, 100);
    pausewarningTrack->setGeometry(8, 22, 184, 22);

    auto* monitor = new QGroupBox(QStringLiteral("System Monitor"), this);
    monitor->setGeometry(0, 156, 426, 140);
    sysmonCheck = vardeck::config::placedControl<QCheckBox>(
        monitor, "sysmonCheck", QStringLiteral("System Monitor"), {8, 18, 200, 18});
    auto* cpuLabel = new QLabel(QStringLiteral("CPU % Use"), monitor);
    cpuLabel->setGeometry(8, 44, 80, 14);
    auto* memLabel = new QLabel(QStringLiteral("Mem % Use"), monitor);
    memLabel->setGeometry(8, 90, 80, 14);
    Scope1 = new vardeck::widgets::Scope(monitor);
    Scope1->setObjectName(QStringLiteral("Scope1"));
    Scope1->setGeometry(96, 40, 320, 40);
    Scope2 = new vardeck::widgets::Scope(monitor);
    Scope2->setObjectName(QStringLiteral("Scope2"));
    Scope2->setGeometry(96, 86, 320, 40);
    Scope1->setBaseLine(50);
    Scope2->setBaseLine(50);

    bindCheck(pausewarningCheck, settings, "WarningsEnable");
    bindSlider(pausewarningTrack, settings, "PercentWarningLevel");
    // The title follows the stored value, not the slider, so it is also right when the level
    // changes from elsewhere.
    followKeys(this, settings, {"PercentWarningLevel"}, [this] { pausewarningTrackChange(); });
    for (int i = 0; i < 3; ++i) {
        QRadioButton* radio = *radios[i];
        const bool TVardeckSettings::*flag = Sources[i].flag;
        // Only switching on is handled. The buttons share a parent and are exclusive by Qt's
        // default, so checking one clears the others, and Qt refuses to uncheck the one that is
        // on.
        followKeys(radio, settings, {Sources[i].key}, [this, radio, flag] {
            if (m_settings.values().*flag) {
                // Keeps this button's toggled signal back while it merely follows the model.
                const QSignalBlocker quiet(radio);
                radio->setChecked(true);
            }
        });
        // The chosen source on, the other two off, in one edit.
        connect(radio, &QRadioButton::clicked, this, [this, i] {
            // Choosing the middle button, i = 1, writes false, true, false. The signal is clicked,
            // which setChecked does not emit, so following the model never leads back into an
            // edit.
            m_settings.edit([i](TVardeckSettings& s) {
                for (int j = 0; j < 3; ++j)
                    s.*Sources[j].flag = j == i;
            });
        });
    }
    connect(sysmonCheck, &QCheckBox::clicked, this, &TsystemPage::sysmonCheckClick);
}

void TsystemPage::pausewarningTrackChange() {
    // arg() replaces %1 and leaves the last percent sign standing: a level of 80 reads "Pause at
    // 80%".
    pausewarningLabel->setTitle(
        QStringLiteral("Pause at %1%").arg(m_settings.values().PercentWarningLevel));
}

void TsystemPage::sysmonCheckClick() {
    Scope1->setActive(sysmonCheck->isChecked());
    Scope2->setActive(sysmonCheck->isChecked());
}

void TsystemPage::showLoad(int cpu, int mem) {
    // Both traces get every reading that arrives, whether the monitor box is ticked or not; the
    // box acts on them only through setActive.
    Scope1->addValue(cpu);
    Scope2->addValue(mem);
}
