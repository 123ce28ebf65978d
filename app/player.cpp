// The player's state and transport: the current entry, the modes, play,
// pause, stop, next, previous, the decoder's reports and the end of a song.
#include "app/player.h"

#include "app/filenames.h"

#include "audio/audiosettings.h"
#include "audio/xaudiomitspectrum.h"

#include <algorithm>

namespace vardeck::app {

namespace {

// An internet address counts as a loaded song: Play replays it rather than
// loading a playlist entry in its place.
bool isInternetAddress(const QString& text) {
    const qsizetype scheme = text.indexOf(QStringLiteral("://"));
    return scheme > 0 && !text.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive);
}

// This test decides whether a song is handled as a stream; the one above only helps decide whether
// a name counts as loaded.
bool isInternetEntry(const QString& text) {
    return media::isInternetAddress(text.toStdString());
}

bool namesLoadedSong(const QString& text) {
    return !text.isEmpty() && (isInternetAddress(text) || isRegularFile(text));
}

} // namespace

Player::Player(std::string iniPath, QObject* parent)
    : QObject(parent), m_settings(std::make_unique<SettingsModel>(std::move(iniPath))),
      m_decoder(std::make_unique<DecoderFacade>()), m_commands(std::make_unique<CommandTable>()),
      m_playlist(std::make_unique<media::TMPEGAudioList>()),
      m_currentSong(std::make_unique<media::TMPEGAudio>()) {
    connectDecoder();
    // The setters for index, shuffle and repeat only edit the settings. Their signals are sent
    // from here, so a change made elsewhere through the model is announced in the same way.
    connect(m_settings.get(), &SettingsModel::changed, this, [this](const QString& key) {
        if (key == QLatin1String("PlaylistIndex"))
            emit playlistIndexChanged(playlistIndex());
        else if (key == QLatin1String("Shuffle"))
            emit shuffleChanged(shuffleMode());
        else if (key == QLatin1String("Repeat"))
            emit repeatChanged(repeatMode());
        else if (key == QLatin1String("ShownTag"))
            showTag(media::TagChoice(m_settings->values().ShownTag));
    });

    using C = CommandId;
    CommandTable& table = *m_commands;
    table.setAction(C::Play, [this] { play(); });
    table.setAction(C::Pause, [this] { pause(); });
    table.setAction(C::Stop, [this] { stop(); });
    table.setAction(C::Next, [this] { next(); });
    table.setAction(C::Previous, [this] { previous(); });
    table.setAction(C::ToggleShuffle, [this] { toggleShuffle(); });
    table.setAction(C::ToggleRepeat, [this] { toggleRepeat(); });
}

Player::~Player() = default;

void Player::showTag(media::TagChoice choice) {
    if (choice == m_playlist->ShownTag)
        return;
    m_playlist->SetShownTag(choice);
    if (m_currentSong)
        m_currentSong->ShownTag = choice;
    // Only what is shown is redrawn: a redraw of the empty list while the
    // settings load would drop the stored index before the kept list is in.
    if (count() > 0)
        emit playlistChanged();
    if (m_currentSong && !m_currentFile.isEmpty())
        emit currentSongChanged();
}

QString Player::entryFile(int index) const {
    return fileNameText(m_playlist->Items(index).FileName());
}

// Points m_currentSong at the file. The callers here pass announce as false and let
// announceCurrent() emit once the current file is set too.
void Player::analyse(const QString& file, bool announce) {
    if (!m_currentSong)
        return;
    m_streamTitle.clear();
    // A stream's data and title are cleared first, so those of the previous song do not stay under
    // the new address.
    if (isInternetEntry(file)) {
        m_currentSong->ResetData();
        m_currentSong->ListedTitle.clear();
    }
    m_currentSong->SetFileName(fileNameBytes(file));
    if (announce)
        emit currentSongChanged();
}

void Player::setPlaylistIndex(int index) {
    m_settings->edit([index](TVardeckSettings& s) { s.PlaylistIndex = index; });
}

void Player::setCurrentFile(const QString& file) {
    // Loading the same file again sends no currentFileChanged, so MprisPlayer keeps its track
    // number; announceCurrent() still sends currentSongChanged.
    if (file == m_currentFile)
        return;
    m_currentFile = file;
    m_elapsed = 0;
    emit currentFileChanged(file);
}

void Player::setShuffleMode(int value) {
    m_settings->edit([value](TVardeckSettings& s) { s.Shuffle = value; });
}

void Player::setRepeatMode(int value) {
    m_settings->edit([value](TVardeckSettings& s) { s.Repeat = value; });
}

void Player::setHighlights(bool on, int seconds) {
    m_highlightsLength = seconds;
    m_highlightsOn = on;
}

// Needs at least one entry, as the distribution does not allow a range of 0 to -1; next() and
// endOfSong() check count() first.
int Player::randomEntry() {
    // Every entry equally likely, the playing one included.
    std::uniform_int_distribution<int> pick(0, count() - 1);
    return pick(m_random);
}

// An index outside the list is ignored, so callers can pass the stored index unchecked.
void Player::reformat(int index) {
    if (index >= 0 && index < count())
        emit entryChanged(index);
}

// ---- transport ---------------------------------------------------------

void Player::loadEntry(int index) {
    const QString file = entryFile(index);
    m_decoder->inputOpen(file);
    // Stays quiet because a stream's listed title and duration are still to be filled in below.
    analyse(file, false);
    if (const media::TMPEGAudio& entry = m_playlist->Items(index);
        entry.IsInternet() && m_currentSong) {
        // analyse() has reset these for a stream, so what the list knows about it is copied in.
        m_currentSong->ListedTitle = entry.ListedTitle;
        m_currentSong->Data.Duration = entry.Data.Duration;
    }
    announceCurrent(file);
}

void Player::announceCurrent(const QString& file) {
    // The file is set first, so a currentSongChanged listener that asks for currentFile() gets the
    // new name.
    setCurrentFile(file);
    emit currentSongChanged();
}

void Player::play() {
    // A loaded song is played even if the list index points elsewhere. The entry at the index is
    // loaded only when there is no current file or it no longer names a regular file or an
    // address.
    if (!namesLoadedSong(m_currentFile)) {
        const int index = playlistIndex();
        if (index < 0 || index > count() - 1)
            return; // no current file and no entry to load
        loadEntry(index);
    }
    // The equalizer goes to the decoder before every Play.
    emit aboutToPlay();
    m_decoder->play();
}

// Brings the song data and the listeners up to date for a file without opening it or sending Play
// to the decoder.
void Player::playingAlready(const QString& file) {
    analyse(file, false);
    announceCurrent(file);
    emit aboutToPlay();
}

void Player::pause() {
    m_decoder->pause();
}

void Player::stop() {
    m_decoder->stop();
    if (m_settings->values().FreeDevice)
        m_decoder->outputClose();
}

void Player::setMainVolume(int position) {
    // Clamped before the comparison, so 130 while the level is already 100 counts as no change and
    // emits nothing.
    position = std::clamp(position, 0, 100);
    if (position == m_mainVolume)
        return;
    m_mainVolume = position;
    emit mainVolumeChanged(position);
}

// The seeked signal is what MprisPlayer turns into Seeked. Rewinds at a stop or at the end of a
// song call the decoder directly and so are not announced as seeks.
void Player::seek(int offset, int range) {
    m_decoder->inputSeek(offset, range);
    emit seeked(offset, range);
}

void Player::makeEntryCurrent(int index) {
    if (index < 0 || index >= count())
        return;
    loadEntry(index);
    play();
}

// Shuffle picks a random entry; otherwise the following one is taken, wrapping at the end: of
// three entries, index 2 leads to 0.
void Player::next() {
    if (count() == 0)
        return;
    int index = playlistIndex();
    if (shuffleMode() == -1) {
        reformat(index);
        index = randomEntry();
        setPlaylistIndex(index);
    } else if (index < count() - 1) {
        // Called before and after the index moves, so that both the entry left and the entry
        // reached are reported as changed.
        reformat(index);
        setPlaylistIndex(++index);
        reformat(index);
    } else {
        // An index beyond the end of the list also comes here and starts again at 0.
        setPlaylistIndex(index = 0);
    }
    makeEntryCurrent(index);
}

// Steps back by list order even in shuffle mode, and from 0 wraps to the last entry. With index 9
// stored and four entries left, min(8, 3) gives 3.
void Player::previous() {
    if (count() == 0)
        return;
    int index = playlistIndex();
    if (index > 0) {
        reformat(index);
        // An index beyond a list that shrank lands on the last entry.
        index = std::min(index - 1, count() - 1);
        setPlaylistIndex(index);
        reformat(index);
    } else {
        setPlaylistIndex(index = count() - 1);
    }
    makeEntryCurrent(index);
}

void Player::chooseEntry(int index) {
    if (index < 0 || index >= count())
        return;
    setPlaylistIndex(index);
    makeEntryCurrent(index);
    reformat(index);
}

void Player::openSong(const QString& file) {
    if (isPlaylistFileName(file)) {
        loadList(file);
        return;
    }
    m_decoder->inputOpen(file);
    analyse(file, false);
    addFile(file);
    setPlaylistIndex(count() - 1);
    announceCurrent(file);
    if (m_settings->values().Autostart)
        play();
}

void Player::openAddress(const QString& address) {
    m_decoder->inputOpen(address);
    // A local path is analysed as well: the labels and the desktop's media
    // controls would otherwise show the previous song's tags for it.
    if (isInternetEntry(address) || isRegularFile(address)) {
        analyse(address, false);
        announceCurrent(address);
    } else {
        setCurrentFile(address);
    }
    if (m_settings->values().Autostart)
        play();
}

// ---- the decoder's reports ---------------------------------------------

void Player::connectDecoder() {
    DecoderFacade& d = *m_decoder;
    connect(&d, &DecoderFacade::playerState, this, &Player::handlePlayerState);
    connect(&d, &DecoderFacade::inputState, this, &Player::handleInputState);
    connect(&d, &DecoderFacade::inputTimecode, this, &Player::handleTimecode);
    connect(&d, &DecoderFacade::streamTitle, this, [this](const QString& title) {
        // Titles are taken only for streams, and a repeated one is dropped so that listeners do
        // not re-read the song for nothing.
        if (!m_currentSong || !m_currentSong->IsInternet() || title == m_streamTitle)
            return;
        m_streamTitle = title;
        emit currentSongChanged();
    });
}

void Player::sendEqualizer() {
    DecoderFacade& decoder = *m_decoder;
    const TVardeckSettings s = m_settings->values();
    // The settings are captured by value, so a callback that runs after this method has returned
    // still has them. The leading :: picks the free function; the plain name would find this
    // method.
    decoder.whenStarted([&decoder, s] {
        ::sendEqualizer(decoder.component(), s.UseEqualyzer, s.EqualyzerTrack,
                        s.LinearEqualyzation);
    });
}

void Player::handlePlayerState(int state) {
    switch (state) {
    case Stopped:
        announceState(state);
        // Goes back to the start of the song, after the stop has been announced.
        m_decoder->inputSeek(0, 1);
        break;
    case Playing:
    case Paused:
        announceState(state);
        break;
    case EndOfStream:
        endOfSong();
        return;
    default:
        return;
    }
    // Reached for Stopped, Playing and Paused only; the other cases have returned.
    m_decoder->loadfft(1);
}

// Rewinds, then goes on by mode. Repeat uses next(), which heeds shuffle itself, or replays the
// loaded song when the list is empty. Shuffle without repeat plays another random entry. With both
// off the player does not move on to the next entry.
void Player::endOfSong() {
    m_decoder->inputSeek(0, 1);
    const bool hasEntries = count() > 0;
    if (repeatMode() == -1) {
        if (hasEntries)
            next();
        else
            play();
        return;
    }
    if (hasEntries && shuffleMode() == -1) {
        reformat(playlistIndex());
        const int index = randomEntry();
        setPlaylistIndex(index);
        makeEntryCurrent(index);
        return;
    }
    // Otherwise the player rests at the start of the finished song: shown
    // and kept as quiet as a stopped one (its last audio still plays out).
    announceState(Stopped);
}

void Player::announceState(int state) {
    // Stored before the signal, as listeners such as MprisPlayer read state() again when they
    // build their report.
    m_state = state;
    if (state == Stopped)
        m_elapsed = 0;
    emit playerStateChanged(state);
}

void Player::handleInputState(int state) {
    emit inputStateChanged(state);
    // Goes straight to the decoder: play() could load a list entry and would emit aboutToPlay.
    if (state == 0)
        m_decoder->play();
}

void Player::handleTimecode(quint8 hours, quint8 minutes, quint8 seconds, quint8) {
    // Whole seconds only, so 0:01:30 gives 90; the hundredths are used by MprisPlayer, which
    // listens to the decoder itself.
    const long long elapsed = hours * 3600LL + minutes * 60LL + seconds;
    // With a length of 30, the time code 0:00:30 already moves on to the next song and is neither
    // stored nor announced.
    if (m_highlightsOn && elapsed >= m_highlightsLength) {
        next();
        return;
    }
    m_elapsed = elapsed;
    emit timecode(elapsed, hours, minutes, seconds);
}

} // namespace vardeck::app
