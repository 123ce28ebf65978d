// The main window's transport commands: play, pause, stop, next, previous,
// open, and the analysis of the current song. First versions; the playback
// controller adds shuffle, the end-of-song rule and the displays.
#include "core/mixerUnit.h"

#include "core/commandline.h"
#include "core/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

using namespace vardeck::core;

void TVardeckClass::btnPlayClick() {
    if (!QFileInfo(curfileText()).isFile()) {
        if (PlaylistIndex < 0 || PlaylistIndex > playlistCount() - 1)
            return; // no current file and no entry to load
        const QString file = playlistFileName(PlaylistIndex);
        decoderInputOpen(file);
        setCurfileText(file);
        GetPeg(file);
    }
    eqRefClick();
    decoderPlay();
}

void TVardeckClass::btnPauseClick() { decoderPause(); }

void TVardeckClass::btnStopClick() {
    decoderStop();
    if (settingFreeDevice())
        decoderOutputClose();
}

void TVardeckClass::makeEntryCurrent(int index) {
    const QString file = playlistFileName(index);
    decoderInputOpen(file);
    GetPeg(file);
    setCurfileText(file);
    btnPlayClick();
}

void TVardeckClass::nextBtnClick() {
    const int count = playlistCount();
    if (count == 0)
        return;
    PlaylistIndex = PlaylistIndex < count - 1 ? PlaylistIndex + 1 : 0;
    makeEntryCurrent(PlaylistIndex);
}

void TVardeckClass::prevBtnClick() {
    const int count = playlistCount();
    if (count == 0)
        return;
    // Beyond the end (the list shrank) counts as the last entry's successor.
    PlaylistIndex = PlaylistIndex > 0 && PlaylistIndex < count ? PlaylistIndex - 1 : count - 1;
    makeEntryCurrent(PlaylistIndex);
}

void TVardeckClass::GetPeg(const QString& fileName) { analyseCurrentSong(fileName); }

void TVardeckClass::btnOpenClick() {
    QFileDialog dialog(this, QStringLiteral("Open Songs"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("MPeg files layer I, II, III (*.mp?)"),
                           QStringLiteral("M3u and Pls Playlist (*.m3u *.pls)")});
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    if (isPlaylistFileName(file)) {
        playlistLoadFromFile(file);
        DrawPlaylist();
        return;
    }
    decoderInputOpen(file);
    GetPeg(file);
    playlistAddFile(file);
    PlaylistIndex = playlistCount() - 1;
    DrawPlaylist();
    setCurfileText(file);
    if (settingAutostart())
        btnPlayClick();
}
