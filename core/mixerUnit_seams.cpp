// Seams between the main window and the pieces built alongside it: each
// function is the one call the window makes into the playlist, the current
// song, the decoder component, the settings store, the skin, the plug-ins or
// the options window. A seam whose piece is not in the program yet does
// nothing (or answers "empty"); integration replaces its body with the call.
#include "core/mixerUnit.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>

// ---- the playlist (TMPEGAudioList) and the current song (TMPEGAudio) ------

void TVardeckClass::createSongObjects() {}

void TVardeckClass::freeCurrentSong() {}

int TVardeckClass::playlistCount() const { return 0; }

QString TVardeckClass::playlistFileName(int) const { return {}; }

int TVardeckClass::playlistAddFile(const QString&) { return -1; }

int TVardeckClass::playlistLoadFromFile(const QString&) { return -1; }

// SaveM3U with append, relative and valid-only off.
int TVardeckClass::playlistSaveDefault(const QString&) { return 0; }

void TVardeckClass::playlistClear() {}

void TVardeckClass::setPlaylistSortDescending(bool) {}

void TVardeckClass::analyseCurrentSong(const QString&) {}

// ---- the decoder component (Txaudiomitspectrum, XaudioPlayer) -------------

void TVardeckClass::decoderInit() {}

void TVardeckClass::decoderOutputModulesList() {}

void TVardeckClass::decoderOutputModuleRegister(const QString&) {}

void TVardeckClass::decoderSetPlayerEnvironmentInteger(const QString&, int) {}

void TVardeckClass::decoderInputOpen(const QString&) {}

void TVardeckClass::decoderPlay() {}

void TVardeckClass::decoderPause() {}

void TVardeckClass::decoderStop() {}

void TVardeckClass::decoderOutputClose() {}

// ---- the settings store, the skin, plug-ins, options window ---------------

void TVardeckClass::loadSettings() {}

// Throws the store's "Unable to write to <path>" when a key is refused.
void TVardeckClass::saveSettings() {}

bool TVardeckClass::settingAutostart() const { return true; }

bool TVardeckClass::settingFreeDevice() const { return false; }

bool TVardeckClass::settingPluginsAutostart() const { return false; }

// skinBtnClick: applies the current skin and gives the window its size.
void TVardeckClass::applySkin() {
    if (width() == 0 || height() == 0)
        resize(500, 300); // until the skin is applied here
}

void TVardeckClass::loadGeneralPlugins() {}

void TVardeckClass::selectFirstOutputDevice() {}

// ---- the face's controls ---------------------------------------------------

// curfileEdit, the hidden field that names the current song.
QString TVardeckClass::curfileText() const {
    if (const auto* edit = findChild<QLineEdit*>(QStringLiteral("curfileEdit")))
        return edit->text();
    return m_curfile;
}

void TVardeckClass::setCurfileText(const QString& text) {
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("curfileEdit")))
        edit->setText(text);
    m_curfile = text;
}

// The close buttons and "Exit" items of the face, found by their names.
void TVardeckClass::connectLifecycleControls() {
    for (const char* name : {"closeBtn", "ToolbarButton971"})
        if (auto* button = findChild<QAbstractButton*>(QLatin1String(name)))
            connect(button, &QAbstractButton::clicked, this, &TVardeckClass::closeBtnClick);
    if (auto* exit1 = findChild<QAction*>(QStringLiteral("Exit1")))
        connect(exit1, &QAction::triggered, this, &TVardeckClass::Exit1Click);
    if (auto* exit2 = findChild<QAction*>(QStringLiteral("Exit2")))
        connect(exit2, &QAction::triggered, this, &TVardeckClass::Exit2Click);
}
