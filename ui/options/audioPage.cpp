// TaudioPage: device, driver, quality, priority, curve, pitch.
#include "ui/options/audioPage.h"
#include "ui/options/pagecontrols.h"

#include "ui/options/settingsbinding.h"
#include "ui/options/wrappedcheckbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>

using namespace vardeck::config;

namespace {

// Lays out the audio controls at fixed positions and ties them to the settings model, which holds
// the values; the page keeps no copy. User input becomes an edit of the model, and the callbacks
// given to followKeys write model values back into the controls with signals blocked, so that
// showing a value is not taken for a new choice. The driver buttons and the pitch dial need code
// of their own, because one sets two values at once and the other works in half the setting's
// resolution.
constexpr int NormalPitch = 1000;

// Positions count from the parent group box. The parent also matters for behaviour: radio buttons
// exclude each other only among siblings, so each group of choices needs its own box.
QRadioButton* radio(QWidget* parent, const char* name, const char* caption, int top) {
    return vardeck::config::placedControl<QRadioButton>(parent, name, QString::fromLatin1(caption),
                                                        {8, top, 130, 18});
}

} // namespace

TaudioPage::TaudioPage(vardeck::app::SettingsModel& settings, const QStringList& devices,
                       QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    setObjectName(QStringLiteral("audioPage"));

    auto* deviceLabel = new QLabel(QStringLiteral("Output Device"), this);
    deviceLabel->setGeometry(0, 0, 200, 14);
    devCombo = new QComboBox(this);
    devCombo->setObjectName(QStringLiteral("devCombo"));
    devCombo->setGeometry(0, 16, 426, 22);
    // The list is filled before bindIndex ties it to the setting, since an index can only be shown
    // once its entry exists.
    devCombo->addItems(devices);

    auto* driver = new QGroupBox(QStringLiteral("Output Driver"), this);
    driver->setGeometry(0, 44, 140, 64);
    wavemapperCheck = radio(driver, "wavemapperCheck", "Wave Mapper", 18);
    usedirectxCheck = radio(driver, "usedirectxCheck", "DirectX Output", 38);

    auto* speed = new QGroupBox(QStringLiteral("Decoder Engine Speed"), this);
    speed->setGeometry(146, 44, 140, 84);
    qualHi = radio(speed, "qualHi", "Full Quality", 18);
    qualHalf = radio(speed, "qualHalf", "Half Quality", 38);
    QualQuarter = radio(speed, "QualQuarter", "Quarter Quality", 58);

    auto* curve = new QGroupBox(QStringLiteral("Equalization"), this);
    curve->setGeometry(0, 112, 140, 64);
    linearCheck = radio(curve, "linearCheck", "Linear", 18);
    logCheck = radio(curve, "logCheck", "Logarithmic", 38);

    auto* pitch = new QGroupBox(QStringLiteral("Pitch"), this);
    pitch->setGeometry(292, 44, 134, 132);
    PitchRoll = new QDial(pitch);
    PitchRoll->setObjectName(QStringLiteral("PitchRoll"));
    PitchRoll->setGeometry(27, 16, 80, 80);
    // The dial counts in steps of two pitch units: 0 to 1000 here stands for a pitch of 0 to 2000,
    // and the normal pitch of 1000 sits in the middle at step 500.
    PitchRoll->setRange(0, 2000 / 2);
    PitchRoll->setNotchesVisible(true);
    resetpitchBtn = new QPushButton(QStringLiteral("Reset"), pitch);
    resetpitchBtn->setObjectName(QStringLiteral("resetpitchBtn"));
    resetpitchBtn->setGeometry(27, 100, 80, 24);

    auto* priorityLabel = new QLabel(QStringLiteral("Codec Priority"), this);
    priorityLabel->setGeometry(146, 134, 140, 14);
    codecpriorityTrack = new QComboBox(this);
    codecpriorityTrack->setObjectName(QStringLiteral("codecpriorityTrack"));
    codecpriorityTrack->setGeometry(146, 150, 140, 22);
    // The setting is bound to the entry's index, so the order is part of its meaning: "Lowest" is
    // 0, "Normal" 2 and "Highest" 4. Reordering the texts would change what a stored value
    // selects.
    codecpriorityTrack->addItems({QStringLiteral("Lowest"), QStringLiteral("Low"),
                                  QStringLiteral("Normal"), QStringLiteral("High"),
                                  QStringLiteral("Highest")});

    // Longer than the page is wide in most fonts: it wraps.
    freedeviceChek = new vardeck::config::WrappedCheckBox(
        QStringLiteral("Free Device Output on Stop (other applicatios ca use output device)"),
        this);
    freedeviceChek->setObjectName(QStringLiteral("freedeviceChek"));
    // The height follows from how the caption wraps at the full page width, so both uses of 426
    // have to change together.
    freedeviceChek->setGeometry(0, 186, 426, freedeviceChek->heightForWidth(426));

    // The device and driver are sent on every choice, also of the one shown:
    // after a restart the sound may be elsewhere than the list shows.
    bindIndex(devCombo, settings, "OutputDeviceIndex", TSettingsStep::OutputDevice);
    bindCheck(wavemapperCheck, settings, "UseWaveMapper", TSettingsStep::OutputDriver);
    // The direct-output button has no binding of its own, because its click changes two settings.
    // This callback checks it when the wave mapper is off; the other case is left to the binding
    // of wavemapperCheck.
    followKeys(this, settings, {"UseWaveMapper"}, [this] {
        if (!m_settings.values().UseWaveMapper) {
            const QSignalBlocker quiet(usedirectxCheck);
            usedirectxCheck->setChecked(true);
        }
    });
    bindChoice({qualHi, qualHalf, QualQuarter}, settings, "OutQuality");
    bindCheck(linearCheck, settings, "LinearEqualyzation");
    // Both buttons share one key: true checks "Linear", false checks "Logarithmic".
    bindCheckInverted(logCheck, settings, "LinearEqualyzation");
    bindCheck(freedeviceChek, settings, "FreeDevice");
    bindIndex(codecpriorityTrack, settings, "CodecPriority");
    followKeys(this, settings, {"PitchPosition"}, [this] {
        // Without the blocker, showing an odd pitch would change it: 1003 is shown as step 502,
        // and PitchRollValueChange would write back 1004.
        const QSignalBlocker quiet(PitchRoll);
        PitchRoll->setValue(pitchStep(m_settings.values().PitchPosition));
    });
    connect(PitchRoll, &QDial::valueChanged, this, &TaudioPage::PitchRollValueChange);
    connect(resetpitchBtn, &QPushButton::clicked, this, &TaudioPage::resetpitchBtnClick);
    // "DirectX Output" also selects the first device, in one edit: the
    // driver's step runs after the device's, so the direct output stays.
    connect(usedirectxCheck, &QRadioButton::clicked, this, [this] {
        // With the direct output on device 0 already set, an edit would alter no value, so the
        // driver step is asked for explicitly.
        const TVardeckSettings& now = m_settings.values();
        if (!now.UseWaveMapper && now.OutputDeviceIndex == 0)
            return m_settings.reapply(TSettingsStep::OutputDriver);
        m_settings.edit([](TVardeckSettings& s) {
            s.UseWaveMapper = false;
            s.OutputDeviceIndex = 0;
        });
    });
}

// Relies on the default floating-point rounding mode, in which nearbyint sends halves to the even
// neighbour: 1001 gives 500.5 and so 500, 1003 gives 501.5 and so 502.
int TaudioPage::pitchStep(int pitch) {
    return int(std::nearbyint(pitch / 2.0));
}

// Devices can be reported after the page is built, so the stored index may point past the list
// until its entry arrives. With a stored index of 2, the third device to be added makes the count
// 3 and is selected then; other additions leave the choice to the earlier state.
void TaudioPage::addDevice(const QString& description) {
    devCombo->addItem(description);
    const int index = m_settings.values().OutputDeviceIndex;
    if (index == devCombo->count() - 1) {
        // Selecting the late entry only shows what is already stored, so the combo box must not
        // announce it as a choice.
        const QSignalBlocker quiet(devCombo);
        devCombo->setCurrentIndex(index);
    }
}

void TaudioPage::PitchRollValueChange(int step) {
    const int pitch = step * 2;
    m_settings.edit([pitch](TVardeckSettings& s) { s.PitchPosition = pitch; });
}

// Writes the setting and leaves the dial alone; the PitchPosition callback from the constructor is
// what moves it.
void TaudioPage::resetpitchBtnClick() {
    m_settings.edit([](TVardeckSettings& s) { s.PitchPosition = NormalPitch; });
}
