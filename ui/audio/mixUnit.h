// TmixForm: "Mixer", the small tool window with balance, gain, pitch, the
// channel mode lamps, the "Simple Equalyzer" dials and the preset dial.
// Created hidden at start and kept until the program ends. Every control
// sends its value to the decoder at once through the links set after
// construction; the main window's own volume slider, equalizer sliders and
// "Use Eq" switch are reached through the links too.
#pragma once

#include "audio/mixercontrols.h"
#include "audio/presetfiles.h"
#include "audio/volumeecho.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QDial;
class QLabel;
class QPushButton;
namespace vardeck::widgets {
class LampSwitch;
class SkinnedSlider;
} // namespace vardeck::widgets

// What the mixer needs from the rest of the program. Unset members are
// skipped.
struct TMixFormLinks {
    // The decoder calls (mixerDecoderOf(XaudioPlayer)); the window records
    // the levels it sends in its volume echo.
    TMixerDecoder decoder;
    // The main window's equalizer page: the ten slider positions, setting
    // them (each set runs the slider's change handler) and the refresh
    // (`eqRefClick`).
    std::function<TSliderPositions()> equalizerPositions;
    std::function<void(const TSliderPositions&)> setEqualizerPositions;
    std::function<void()> refreshEqualizer;
    // The main "Use Eq" switch, set without an equalizer refresh.
    std::function<void(bool)> setUseEqualizer;
    // The main volume: `masterScroll` set from code (runs its handler), the
    // mute and attenuation lamps switched off, and the handler
    // `masterBalanceChange` run.
    std::function<void(int)> setMainVolumePosition;
    std::function<void()> mainLampsOff;
    std::function<void()> runMainVolume;
    // The main preset list: its names, and applying entry i (`presetListClick`).
    std::function<QStringList()> presetNames;
    std::function<void(int)> applyPreset;
    // The options window's pitch dial follows the mixer's pitch.
    std::function<void(int)> pitchChanged;
    // The window the mixer places itself under when shown.
    std::function<QWidget*()> mainWindow;
};

class TmixForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TmixForm(QWidget* parent = nullptr);
    ~TmixForm() override;

    void setLinks(TMixFormLinks links);
    // The decoder calls with every level sent noted in volumeEcho(): the
    // main window sends its master level through these as well.
    const TMixerDecoder& decoder() const { return m_decoder; }
    // Levels sent and not yet confirmed by the decoder, shared with the
    // main window's master level handler.
    TVolumeEcho& volumeEcho() { return *m_echo; }
    // Shows a pitch that was sent elsewhere (the stored one): the dial moves
    // without sending it, and its next move is measured from there.
    void showPitch(int pitch);

    vardeck::widgets::SkinnedSlider* masterBalance;
    vardeck::widgets::SkinnedSlider* masterScroll;
    vardeck::widgets::SkinnedSlider* PitchRoll;
    QComboBox* mixerCombobox;
    vardeck::widgets::LampSwitch* AbLED1; // "Stereo"
    vardeck::widgets::LampSwitch* AbLED3; // "Mono Left"
    vardeck::widgets::LampSwitch* AbLED2; // "Mono Rigtht"
    vardeck::widgets::LampSwitch* AbLED4; // "Mono Mix"
    QDial* AbDial1;                       // "Bass"
    QDial* AbDial2;                       // "Mid"
    QDial* AbDial3;                       // "High"
    QDial* AbDial4;                       // "Preset fast Selection"
    QLabel* prstLabel;
    vardeck::widgets::LampSwitch* EnableCheckBox; // "Use Equalyzer"
    QPushButton* resetBtn;
    QPushButton* ToolbarButton972; // "Close"

public slots:
    void masterBalance_Change();
    void masterScrollChange();
    void mixerComboboxClick();
    void AbLED1Click();
    void AbLED3Click();
    void AbLED2Click();
    void AbLED4Click();
    void PitchRollChange();
    void EnableCheckBoxClick();
    void AbDial1ValueChange();
    void AbDial4ValueChange();
    void resetBtnClick();
    void ToolbarButton972Click();
    void FormShow();

    // The main window's `mixerBtnClick`: shows the window, gives the preset
    // dial one step per preset with the first name in `prstLabel`, and sets
    // the main "Use Eq" switch to this window's "Use Equalyzer" lamp.
    void mixerBtnClick();
    // The main window's `mixermainBtnClick` ("Show Audio Mixer"): shows it.
    void mixermainBtnClick();

    // Mirrors the main "Use Eq" switch in the "Use Equalyzer" lamp.
    void setUseEqualizer(bool on);

    // The decoder's notifications (OnNotifyOutputPcmLevel,
    // OnNotifyOutputBalance): a level that only confirms what the program
    // sent is ignored; a change from outside moves the slider without
    // sending it back.
    void XaudioPlayerNotifyOutputPcmLevel(int PcmLevel);
    void XaudioPlayerNotifyOutputBalance(int Balance);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selectChannelMode(int index);
    // Sets a slider from a notification without running its handler.
    static void moveQuietly(vardeck::widgets::SkinnedSlider* slider, int position);

    TMixFormLinks m_links;
    TMixerDecoder m_decoder;
    std::shared_ptr<TVolumeEcho> m_echo;
    TPitchDial m_pitchDial;
};

// The program's one TmixForm, set when the windows are created at start.
extern TmixForm* mixForm;
