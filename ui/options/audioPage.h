// TaudioPage: the options window's "Audio " page: output device and driver,
// "Decoder Engine Speed", "Free Device Output on Stop", the decoder
// priority, the equalization curve and the pitch dial with its reset. A view
// over the settings model; the model's apply steps send each change to the
// decoder.
#pragma once

#include "app/settingsmodel.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDial;
class QPushButton;
class QRadioButton;

class TaudioPage : public QWidget {
    Q_OBJECT

public:
    // `devices`: the output device descriptions reported so far.
    TaudioPage(vardeck::app::SettingsModel& settings, const QStringList& devices,
               QWidget* parent = nullptr);

    // The dial's step for a pitch: value / 2 rounded to the nearest whole
    // number, halves to even; the dial's value is twice its step.
    static int pitchStep(int pitch);

    QComboBox* devCombo;
    QRadioButton* wavemapperCheck; // "Wave Mapper"
    QRadioButton* usedirectxCheck; // "DirectX Output"
    QRadioButton* qualHi;          // "Full Quality"
    QRadioButton* qualHalf;        // "Half Quality"
    QRadioButton* QualQuarter;     // "Quarter Quality"
    QCheckBox* freedeviceChek;
    QComboBox* codecpriorityTrack;
    QRadioButton* linearCheck;  // "Linear"
    QRadioButton* logCheck;     // "Logarithmic"
    QDial* PitchRoll;           // 0-2000 in steps of 2
    QPushButton* resetpitchBtn; // "Reset"

public slots:
    // One more device reported by the decoder.
    void addDevice(const QString& description);
    void PitchRollValueChange(int step);
    void resetpitchBtnClick();

private:
    void showDevice();

    vardeck::app::SettingsModel& m_settings;
};
