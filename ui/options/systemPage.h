// TsystemPage: the options window's "System" page: the overload watch ("Use
// System Warning", what it watches, the threshold) and the system monitor
// with its two load traces. A view over the settings model; the watch itself
// runs on the main window's one-second timer.
#pragma once

#include "app/settingsmodel.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QSlider;

namespace vardeck::widgets {
class Scope;
}

class TsystemPage : public QWidget {
    Q_OBJECT

public:
    explicit TsystemPage(vardeck::app::SettingsModel& settings, QWidget* parent = nullptr);

    QCheckBox* pausewarningCheck;    // "Use System Warning", WarningsEnable
    QRadioButton* cpupowerCheck;     // "Cpu Power Consumation", CPUPowerWarning
    QRadioButton* usedmemCheck;      // "Memory in Use", UsedMemWarning
    QRadioButton* allsysoverCheck;   // "All System Overload", AllWarnings
    QGroupBox* pausewarningLabel;    // "Pause at N%"
    QSlider* pausewarningTrack;      // 0-100, PercentWarningLevel
    QCheckBox* sysmonCheck;          // "System Monitor" (not stored)
    vardeck::widgets::Scope* Scope1; // "CPU % Use"
    vardeck::widgets::Scope* Scope2; // "Mem % Use"

public slots:
    void pausewarningTrackChange();
    void sysmonCheckClick();
    // One reading of the watch: processor and memory load in percent.
    void showLoad(int cpu, int mem);

private:
    vardeck::app::SettingsModel& m_settings;
};
