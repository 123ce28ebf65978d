// The main window's calls into the pieces it drives: the playlist and the
// current song, the decoder component, the settings store, the skin. Each
// is one small function so the window's sequences read as the steps they
// are. Pieces that come later (plug-ins, the options window's device list,
// the equalizer page) are seams here that do nothing yet.
#include "core/mixerUnit.h"
#include "core/filenames.h"

#include "audio/audiosettings.h"
#include "audio/xaudiomitspectrum.h"
#include "config/settingsstore.h"
#include "widgets/flatpicturebutton.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

using vardeck::media::TMPEGAudio;
using vardeck::media::TMPEGAudioList;

namespace {
// File names are the file system's bytes.
std::string fileName(const QString& path) { return vardeck::core::fileNameBytes(path); }
} // namespace

// ---- the playlist (TMPEGAudioList) and the current song (TMPEGAudio) ------

void TVardeckClass::createSongObjects() {
    CurrentSong = std::make_unique<TMPEGAudio>();
    Playlist = std::make_unique<TMPEGAudioList>();
}

void TVardeckClass::freeCurrentSong() { CurrentSong.reset(); }

int TVardeckClass::playlistCount() const { return Playlist ? Playlist->Count() : 0; }

QString TVardeckClass::playlistFileName(int index) const {
    return vardeck::core::fileNameText(Playlist->Items(index).FileName());
}

int TVardeckClass::playlistAddFile(const QString& path) { return Playlist->AddFile(fileName(path)); }

int TVardeckClass::playlistLoadFromFile(const QString& path) {
    return Playlist->LoadFromFile(fileName(path));
}

// SaveM3U with append, relative and valid-only off.
int TVardeckClass::playlistSaveDefault(const QString& path) {
    return Playlist->SaveM3U(fileName(path), false, false, false, false);
}

void TVardeckClass::playlistClear() { Playlist->Clear(); }

void TVardeckClass::setPlaylistSortDescending(bool descending) { Playlist->SortDescending = descending; }

void TVardeckClass::analyseCurrentSong(const QString& path) {
    if (CurrentSong)
        CurrentSong->SetFileName(fileName(path));
}

// ---- the decoder component (Txaudiomitspectrum, XaudioPlayer) -------------
// Every command runs the decoder's creation steps first when they are still
// due (startDecoder), then starts the decoder and raises EXaudioException
// when it cannot; the caller's error report shows it.

// The component alone: its library is loaded by Init or by its first command.
void TVardeckClass::createDecoder() {
    if (!XaudioPlayer)
        XaudioPlayer = new Txaudiomitspectrum(this);
}

void TVardeckClass::decoderInit() {
    createDecoder();
    XaudioPlayer->Init();
}

void TVardeckClass::decoderOutputModulesList() {
    if (XaudioPlayer)
        XaudioPlayer->OutputModulesList();
}

void TVardeckClass::decoderOutputModuleRegister(const QString& name) {
    startDecoder();
    if (XaudioPlayer)
        XaudioPlayer->OutputModuleRegister(name);
}

void TVardeckClass::decoderSetPlayerEnvironmentInteger(const QString& name, int value) {
    startDecoder();
    if (XaudioPlayer)
        XaudioPlayer->SetPlayerEnvironmentInteger(name, value);
}

void TVardeckClass::decoderInputOpen(const QString& name) {
    startDecoder();
    if (XaudioPlayer)
        XaudioPlayer->InputOpen(name);
}

void TVardeckClass::decoderPlay() {
    startDecoder();
    if (XaudioPlayer)
        XaudioPlayer->Play();
}

void TVardeckClass::decoderPause() {
    startDecoder();
    if (XaudioPlayer)
        XaudioPlayer->Pause();
}

void TVardeckClass::decoderStop() {
    startDecoder();
    if (XaudioPlayer)
        XaudioPlayer->Stop();
}

void TVardeckClass::decoderOutputClose() {
    startDecoder();
    if (XaudioPlayer)
        XaudioPlayer->OutputClose();
}

// ---- the settings store ---------------------------------------------------

void TVardeckClass::loadSettings() {
    TSettingsEnvironment environment;
    environment.screenSize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    };
    environment.windowSize = [this] { return size(); };
    TSettingsHooks hooks;
    if (XaudioPlayer)
        bindDecoderApplySteps(hooks, *XaudioPlayer);
    if (XaudioPlayer && !m_decoderStarted) {
        // The decoder starts once the window is on the screen: its steps wait
        // for it, each with the values it would have had now.
        for (int step = 0; step < TSettingsStepCount; ++step) {
            const auto settingsStep = static_cast<TSettingsStep>(step);
            if (TSettingsHooks::Apply apply = hooks.hook(settingsStep))
                hooks.on(settingsStep, [this, apply](const TVardeckSettings& s) {
                    m_pendingDecoderSteps.push_back([apply, s] { apply(s); });
                });
        }
    }
    hooks.on(TSettingsStep::WindowPosition,
             [this](const TVardeckSettings& s) { move(s.PositionX, s.PositionY); });
    // The values the window itself holds follow the record as keys are read.
    hooks.keyLoaded = [this](const TSettingKey& key, const TVardeckSettings& s) {
        if (key.name == "Skin")
            setSkinName(s.Skin);
        else if (key.name == "PlaylistIndex")
            PlaylistIndex = s.PlaylistIndex;
        else if (key.name == "Shuffle")
            shuffleBtn->setTag(s.Shuffle);
        else if (key.name == "Repeat")
            repeatBtn->setTag(s.Repeat);
    };
    // Due only for the values -1 and 0; any other leaves the caption as it is.
    hooks.on(TSettingsStep::ShuffleCaption, [this](const TVardeckSettings& s) { setShuffleMode(s.Shuffle); });
    hooks.on(TSettingsStep::RepeatCaption, [this](const TVardeckSettings& s) { setRepeatMode(s.Repeat); });
    try {
        TSettingsStore(TSettingsStore::defaultPath(), environment).load(Settings, hooks);
    } catch (...) {
        useOutputOverride();
        throw;
    }
    useOutputOverride();
}

// VARDECK_OUTPUT names a decoder output that replaces the device chosen by
// the settings (for example "wav:/tmp/out.wav" or "null:"), for machines
// without sound and for whole-program tests.
void TVardeckClass::useOutputOverride() {
    const QString output = qEnvironmentVariable("VARDECK_OUTPUT");
    if (output.isEmpty() || !XaudioPlayer)
        return;
    // After the settings' own output steps, also when those still wait for
    // the decoder to start.
    if (m_decoderStarted)
        XaudioPlayer->SetOutputName(output);
    else
        m_pendingDecoderSteps.push_back([this, output] { XaudioPlayer->SetOutputName(output); });
}

// Throws the store's "Unable to write to <path>" when a key is refused.
void TVardeckClass::saveSettings() {
    Settings.Skin = skinName();
    Settings.PlaylistIndex = PlaylistIndex;
    Settings.PositionX = x();
    Settings.PositionY = y();
    TSettingsStore(TSettingsStore::defaultPath()).save(Settings);
}

bool TVardeckClass::settingAutostart() const { return Settings.Autostart; }

bool TVardeckClass::settingFreeDevice() const { return Settings.FreeDevice; }

bool TVardeckClass::settingPluginsAutostart() const { return Settings.PluginsAutostart; }

// ---- the skin, and the pieces still to come --------------------------------

void TVardeckClass::applySkin() { skinBtnClick(); }

// Seam: the plug-in host loads the general plug-ins here.
void TVardeckClass::loadGeneralPlugins() {}

// Seam: the options window selects the first entry of its device list here.
void TVardeckClass::selectFirstOutputDevice() {}

// ---- the face's controls ---------------------------------------------------

QString TVardeckClass::curfileText() const { return curfileEdit->text(); }

void TVardeckClass::setCurfileText(const QString& text) { curfileEdit->setText(text); }

void TVardeckClass::connectLifecycleControls() {
    connect(closeBtn, &QAbstractButton::clicked, this, &TVardeckClass::closeBtnClick);
    connect(ToolbarButton971, &QAbstractButton::clicked, this, &TVardeckClass::closeBtnClick);
    connect(Exit1, &QAction::triggered, this, &TVardeckClass::Exit1Click);
    connect(Exit2, &QAction::triggered, this, &TVardeckClass::Exit2Click);
}
