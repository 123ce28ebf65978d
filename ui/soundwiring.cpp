// The mixer and the Preset Manager reach the main window only through their
// links; the main window's volume goes through the mixer's decoder calls so
// that both share one record of the levels sent.
#include "ui/soundwiring.h"

#include "app/player.h"
#include "audio/xaudiomitspectrum.h"
#include "ui/audio/mixUnit.h"
#include "ui/audio/presetUnit.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/options/displayPage.h"
#include "ui/options/optUnit.h"
#include "ui/options/settingsbinding.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/skinnedslider.h"

#include <QDir>
#include <QSignalBlocker>
#include <QSlider>

namespace vardeck::core {

// Connects windows that exist already by handing them callbacks, so that the mixer, the preset
// window and the options window act on the main window without holding it. Requests go out through
// the link structures, decoder notifications come back to the mixer, and stored settings return
// through the settings model's change signal. The callbacks hold references to the windows and the
// player, which must therefore outlive every use of them. Opening the windows is left to actions
// registered with the player's commands.
void wireSoundWindows(TVardeckClass& main, TmixForm& mixer, TpresetForm& presets) {
    app::Player& player = main.player();
    Txaudiomitspectrum& component = player.decoder().component();

    TMixFormLinks links;
    links.decoder = mixerDecoderOf(component);
    links.equalizerPositions = [&main] { return main.equalizerPositions(); };
    links.setEqualizerPositions = [&main](const TSliderPositions& positions) {
        main.setEqualizerPositions(positions);
    };
    links.refreshEqualizer = [&main] { main.eqRefClick(); };
    links.setUseEqualizer = [&main](bool on) { main.setUseEqualizer(on); };
    links.setMainVolumePosition = [&main](int position) { main.setMainVolumePosition(position); };
    links.mainLampsOff = [&main] { main.mainLampsOff(); };
    links.runMainVolume = [&main] { main.masterBalanceChange(); };
    // The dial names what it applies: the rows of the main list.
    links.presetNames = [&main] { return main.presetListNames(); };
    links.applyPreset = [&main](int index) { main.presetListClick(index); };
    // The mixer's pitch is stored by an edit of the settings, the same model whose change signal
    // the follow function below listens to.
    links.pitchChanged = [&player](int pitch) {
        player.settings().edit([pitch](TVardeckSettings& s) { s.PitchPosition = pitch; });
    };
    links.mainWindow = [&main]() -> QWidget* { return &main; };
    // The links are moved into the mixer, so the local structure must not be used after this line.
    mixer.setLinks(std::move(links));
    // Accessors are passed, not copies: each call asks the mixer again, so the main window works
    // with the mixer's own decoder and volume record. This follows setLinks, so the mixer already
    // has its decoder link if an accessor is called at once.
    main.useVolumeDecoder([&mixer]() -> const TMixerDecoder& { return mixer.decoder(); },
                          [&mixer]() -> TVolumeEcho& { return mixer.volumeEcho(); });

    component.OnNotifyOutputPcmLevel = [&mixer](Txaudiomitspectrum*, quint8 level) {
        mixer.XaudioPlayerNotifyOutputPcmLevel(level);
    };
    component.OnNotifyOutputBalance = [&mixer](Txaudiomitspectrum*, quint8 balance) {
        mixer.XaudioPlayerNotifyOutputBalance(balance);
    };

    // The stored switch and pitch show in the mixer too.
    auto follow = [&main, &mixer](const QString& key) {
        // Keys other than these two are ignored, as the signal reports changes to other settings
        // too. The value is read from the settings at that moment, since the signal's key carries
        // only the name.
        if (key == QLatin1String("UseEqualyzer")) {
            mixer.setUseEqualizer(main.settings().UseEqualyzer);
        } else if (key == QLatin1String("PitchPosition")) {
            mixer.showPitch(main.settings().PitchPosition);
        }
    };
    // The mixer is the context object, so Qt drops the connection when the mixer is destroyed.
    QObject::connect(&player.settings(), &app::SettingsModel::changed, &mixer, follow);
    // The signal tells only of later changes; these two calls bring the mixer up to the values
    // stored now.
    follow(QStringLiteral("UseEqualyzer"));
    follow(QStringLiteral("PitchPosition"));

    QObject::connect(&main, &TVardeckClass::mixerButtonClicked, &mixer, &TmixForm::mixerBtnClick);
    QObject::connect(&main, &TVardeckClass::mixerPageButtonClicked, &mixer,
                     &TmixForm::mixermainBtnClick);
    player.commands().setAction(app::CommandId::ShowMixer, [&mixer] { mixer.mixermainBtnClick(); });

    // The links are built anew on each run of the command, so the folder is the one the main
    // window names at that time, while the equalizer positions are read only when the preset
    // window asks for them.
    player.commands().setAction(app::CommandId::PresetManager, [&main, &presets] {
        TPresetFormLinks presetLinks;
        presetLinks.folder = main.presetSaveFolder();
        presetLinks.positions = [&main] { return main.equalizerPositions(); };
        // The program's own boxes, which the test mode logs instead of showing.
        presetLinks.showError = [&presets](const QString& error) {
            messageBox(&presets, presets.windowTitle(), error, QMessageBox::Critical,
                       QMessageBox::Ok, QMessageBox::Ok);
        };
        // True only for the Ok button; Cancel gives false.
        presetLinks.confirm = [&presets](const QString& caption, const QString& text) {
            return messageBox(&presets, caption, text, QMessageBox::Question,
                              QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Ok) == QMessageBox::Ok;
        };
        presets.setLinks(std::move(presetLinks));
        QDir().mkpath(main.presetSaveFolder()); // saving needs the folder
        execModal(presets);
        // Runs after the modal call has returned, so the main window's list can take in presets
        // saved while the window was open.
        main.refreshPresetList();
    });
}

// Values take two routes. Spectrum style, colours and speed go straight to the main window, while
// the meter values are written to the settings and reach the page again through the change signal.
void wireDisplayOptions(TVardeckClass& main, TopForm& options) {
    app::Player& player = main.player();
    app::SettingsModel& settings = player.settings();
    // The spectrum box starts as the page would show it; the page itself is
    // made when the options window is first shown.
    main.setSpectrumStyle(TdisplayPage::InitialStyle);
    main.setSpectrumColors(TSpectrumColors{});
    main.setSpectrumSpeed(TdisplayPage::InitialSpectrumSpeed);
    // This function has returned by the time the maker runs. The captures stay valid because main
    // and settings are themselves references, so the lambda refers to the window and the model,
    // not to locals.
    options.setPageMaker(TopForm::DisplayPage, [&main, &settings] {
        auto* page = new TdisplayPage;
        TDisplayPageLinks links;
        links.setStyle = [&main](TSpectrumStyle style) { main.setSpectrumStyle(style); };
        links.setColors = [&main](const TSpectrumColors& colors) {
            main.setSpectrumColors(colors);
        };
        links.setSpectrumSpeed = [&main](int milliseconds) { main.setSpectrumSpeed(milliseconds); };
        links.setMeterSpeed = [&settings](int milliseconds) {
            settings.edit([milliseconds](TVardeckSettings& s) { s.MeterSpeed = milliseconds; });
        };
        links.setDisableMeter = [&settings](bool on) {
            settings.edit([on](TVardeckSettings& s) { s.DisableMeter = on; });
        };
        page->setLinks(std::move(links));
        // The page shows the stored meter values, loaded or changed elsewhere.
        auto follow = [page, &settings](const QString& key) {
            // The page pointer is captured by value, because the local variable ends when the
            // maker returns.
            if (key == QLatin1String("MeterSpeed"))
                page->showMeterSpeed(settings.values().MeterSpeed);
            else if (key == QLatin1String("DisableMeter"))
                page->showDisableMeter(settings.values().DisableMeter);
        };
        // With the page as context object the connection ends with the page, so follow is not
        // called with a pointer to a deleted one.
        QObject::connect(&settings, &app::SettingsModel::changed, page, follow);
        // Fills the new page with the stored values, which may have changed before it was made.
        follow(QStringLiteral("MeterSpeed"));
        follow(QStringLiteral("DisableMeter"));
        config::bindIndex(page->apppriorityTrack, settings, "ApplicationPriority");
        return page;
    });

    player.commands().setAction(app::CommandId::ShowOptions, [&options] {
        // Shown without blocking. If the window is open already, show changes nothing and the next
        // two calls bring it to the front and ask for the focus.
        options.show();
        options.raise();
        options.activateWindow();
    });
}

} // namespace vardeck::core
