// The player interface of the media-player object.
#include "app/mprisplayer.h"

#include "app/mpris.h"
#include "app/mprismetadata.h"
#include "app/player.h"

#include <QUrl>

#include <cmath>

namespace vardeck::app {

namespace {

// Publishes the player's state on D-Bus and turns D-Bus requests into player calls. Signals of the
// player and its decoder update a position clock, a track counter and a duration; those that can
// change a property also ask for a report. A zero-delay timer gathers these requests, and its
// timeout sends the properties that differ from the last report. Requests go the other way,
// through the command table or straight to the player, and their effects come back as the same
// signals. Times are held in microseconds, while seeks reach the player as an offset within a
// range.
constexpr qlonglong Second = 1000000; // microseconds

PositionClock::Clock::time_point now() {
    return PositionClock::Clock::now();
}

} // namespace

MprisPlayer::MprisPlayer(Mpris& mpris)
    : QDBusAbstractAdaptor(&mpris), m_mpris(mpris), m_player(mpris.player()) {
    // Single shot with a zero interval: the timeout comes once control is back in the event loop,
    // so a burst of signals ends in one sendChanges() call.
    m_report.setSingleShot(true);
    m_report.setInterval(0);
    connect(&m_report, &QTimer::timeout, this, &MprisPlayer::sendChanges);

    // Every report of the player that can change a property re-reads them
    // all and sends the difference.
    Player& p = m_player;
    DecoderFacade& decoder = p.decoder();
    connect(&p, &Player::playerStateChanged, this, [this](int state) {
        // Only Stopped moves the clock to 0; for Paused the clock is told to halt, with no jump.
        if (state == Player::Stopped)
            m_clock.jump(PositionClock::Micros(0), now());
        m_clock.setRunning(state == Player::Playing, now());
        reportChanges();
    });
    connect(&p, &Player::currentFileChanged, this, [this] {
        // The new number gives the song a new trackId(), so a SetPosition that still carries the
        // previous id is ignored. The old duration is dropped too, or length() could lend it to
        // the new song.
        ++m_track;
        m_clock.jump(PositionClock::Micros(0), now());
        m_duration = 0;
        reportChanges();
    });
    connect(&decoder, &DecoderFacade::streamDuration, this, [this](quint32 seconds) {
        // Second is a 64-bit value, so the product is computed in 64 bits and not in quint32.
        m_duration = seconds * Second;
        reportChanges();
    });
    // Position changes are not reported (clients ask for them), Seeked aside.
    connect(&decoder, &DecoderFacade::inputTimecode, this,
            [this](quint8 hours, quint8 minutes, quint8 seconds, quint8 hundredths) {
                // For example, 0:01:02 and 50 hundredths give 62 * 1000000 + 50 * 10000 =
                // 62500000.
                const qlonglong heard = (hours * 3600LL + minutes * 60LL + seconds) * Second +
                                        hundredths * (Second / 100);
                m_clock.timecode(PositionClock::Micros(heard), now());
            });
    connect(&p, &Player::seeked, this, &MprisPlayer::followSeek);
    // The braced list needs one pointer type, so only signals of the same signature can share this
    // loop.
    for (auto signal : {&Player::currentSongChanged, &Player::playlistChanged})
        connect(&p, signal, this, &MprisPlayer::reportChanges);
    connect(&p, &Player::shuffleChanged, this, &MprisPlayer::reportChanges);
    connect(&p, &Player::repeatChanged, this, &MprisPlayer::reportChanges);
    connect(&p, &Player::mainVolumeChanged, this, &MprisPlayer::reportChanges);
    connect(&p, &Player::entryRemoved, this, &MprisPlayer::reportChanges);
    // The starting values are the baseline: the first report carries only what differs from them.
    m_reported = changeableProperties();
}

QString MprisPlayer::playbackStatus() const {
    switch (m_player.state()) {
    case Player::Playing:
        return QStringLiteral("Playing");
    case Player::Paused:
        return QStringLiteral("Paused");
    default:
        return QStringLiteral("Stopped");
    }
}

QString MprisPlayer::loopStatus() const {
    // The repeat and shuffle modes use -1 for on; any other value reads as off here.
    return m_player.repeatMode() == -1 ? QStringLiteral("Playlist") : QStringLiteral("None");
}

void MprisPlayer::setLoopStatus(const QString& status) {
    if (status == QLatin1String("Playlist"))
        m_player.setRepeatMode(-1);
    else if (status == QLatin1String("None"))
        m_player.setRepeatMode(0);
}

void MprisPlayer::setRate(double rate) {
    // Pause() acts only while playing, so a rate of 0 leaves a paused or stopped player alone.
    if (rate == 0.0)
        Pause();
}

bool MprisPlayer::shuffle() const {
    return m_player.shuffleMode() == -1;
}

void MprisPlayer::setShuffle(bool on) {
    m_player.setShuffleMode(on ? -1 : 0);
}

double MprisPlayer::volume() const {
    // The player's scale runs the other way, with 0 as full volume: a mainVolume() of 30 reads as
    // 0.7, and setVolume(0.7) gives 100 - 70 = 30 again.
    return (100 - m_player.mainVolume()) / 100.0;
}

void MprisPlayer::setVolume(double volume) {
    // NaN would pass through std::clamp unchanged and has no usable integer value, so it is
    // dropped; other values are clamped to 0..1.
    if (std::isnan(volume))
        return;
    m_player.setMainVolume(100 - static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
}

qlonglong MprisPlayer::position() const {
    return m_clock.at(now()).count();
}

// The analysis's length first: it is there when the song is announced, so
// the song's one announcement carries it; the decoder's (which follows
// later) fills in only what the analysis could not tell.
qlonglong MprisPlayer::length() const {
    const media::TMPEGAudio* song = m_player.currentSong();
    if (song && !m_player.currentFile().isEmpty() && song->Data.Duration > 0)
        return song->Data.Duration * Second;
    return m_duration;
}

QDBusObjectPath MprisPlayer::trackId() const {
    // NoTrack is the path MPRIS reserves for having no current track.
    if (m_player.currentFile().isEmpty())
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    return QDBusObjectPath(QStringLiteral("/org/vardeck/track/%1").arg(m_track));
}

QString MprisPlayer::artUrl() const {
    const QString file = m_player.currentFile();
    const media::TMPEGAudio* song = m_player.currentSong();
    // Nobody can ask for a cover before the player is on the bus.
    if (m_mpris.serviceName().isEmpty() || !song || song->IsInternet())
        return {};
    // An empty result is kept as well, so a song without a cover is not looked up again at each
    // metadata read. The early return above leaves the cache untouched, so the lookup still
    // happens once the service has its name.
    if (file != m_artFile) {
        m_artFile = file;
        m_artUrl = file.isEmpty() ? QString() : m_covers.urlFor(file);
    }
    return m_artUrl;
}

QVariantMap MprisPlayer::metadata() const {
    const media::TMPEGAudio* song = m_player.currentSong();
    if (!song)
        return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())}};
    return songMetadata(
        *song, {trackId(), m_player.currentFile(), length(), m_player.streamTitle(), artUrl()});
}

bool MprisPlayer::canGoNext() const {
    // Player::next() and previous() wrap around the ends of the list, so one entry is enough for
    // both directions.
    return m_player.count() > 0;
}

bool MprisPlayer::canPlay() const {
    return m_player.count() > 0 || !m_player.currentFile().isEmpty();
}

bool MprisPlayer::canSeek() const {
    return length() > 0;
}

QVariantMap MprisPlayer::changeableProperties() const {
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("LoopStatus"), loopStatus()},
        {QStringLiteral("Shuffle"), shuffle()},
        {QStringLiteral("Metadata"), metadata()},
        {QStringLiteral("Volume"), volume()},
        {QStringLiteral("CanGoNext"), canGoNext()},
        {QStringLiteral("CanGoPrevious"), canGoNext()},
        {QStringLiteral("CanPlay"), canPlay()},
        {QStringLiteral("CanPause"), canPlay()},
        {QStringLiteral("CanSeek"), canSeek()},
    };
}

void MprisPlayer::reportChanges() {
    if (!m_report.isActive())
        m_report.start();
}

void MprisPlayer::sendChanges() {
    // The values are read now and not when the signals came, so a property that changed and
    // changed back in between is not sent.
    const QVariantMap now = changeableProperties();
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it)
        if (m_reported.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    m_reported = now;
    if (!changed.isEmpty())
        m_mpris.sendPropertiesChanged(QStringLiteral("org.mpris.MediaPlayer2.Player"), changed);
}

void MprisPlayer::followSeek(int offset, int range) {
    // The range is a divisor below, and without a known length there is no position to announce.
    if (range <= 0 || !canSeek())
        return;
    // Multiplies before dividing, as offset / range alone would round to 0. In a song of 240 s,
    // offset 30000 of range 240000 gives 30000000, which is 30 s.
    const qlonglong target = std::clamp<qlonglong>(length() * offset / range, 0, length());
    m_clock.jump(PositionClock::Micros(target), now());
    emit Seeked(target);
}

// ---- methods: through the command table, as the window's buttons ------------

void MprisPlayer::Next() {
    m_player.commands().trigger(CommandId::Next);
}

void MprisPlayer::Previous() {
    m_player.commands().trigger(CommandId::Previous);
}

void MprisPlayer::Pause() {
    if (m_player.state() == Player::Playing)
        m_player.commands().trigger(CommandId::Pause);
}

void MprisPlayer::PlayPause() {
    m_player.commands().trigger(m_player.state() == Player::Playing ? CommandId::Pause
                                                                    : CommandId::Play);
}

void MprisPlayer::Stop() {
    m_player.commands().trigger(CommandId::Stop);
}

void MprisPlayer::Play() {
    if (m_player.state() != Player::Playing)
        m_player.commands().trigger(CommandId::Play);
}

void MprisPlayer::Seek(qlonglong offset) {
    if (!canSeek())
        return;
    // The offset may be negative: 10 s back from second 5 lands on 0.
    const qlonglong target = std::max<qlonglong>(0, position() + offset);
    // Past the end goes on to the next song, as the interface asks.
    if (target > length()) {
        Next();
        return;
    }
    seekTo(target);
}

void MprisPlayer::SetPosition(const QDBusObjectPath& track, qlonglong position) {
    // A request for a song that is no longer current is stale.
    if (track != trackId() || position < 0 || position > length())
        return;
    seekTo(position);
}

// Milliseconds of the length as the range: it fits an int for any song. The
// player announces the seek (followSeek sends Seeked).
void MprisPlayer::seekTo(qlonglong position) {
    // SetPosition lets position 0 through even when the length is 0; the lower bound of 1 keeps
    // the range from being 0 then. Second 90 of a 180 s song becomes seek(90000, 180000).
    const qlonglong range = std::max<qlonglong>(1, length() / 1000);
    m_player.seek(static_cast<int>(position / 1000), static_cast<int>(range));
}

void MprisPlayer::OpenUri(const QString& uri) {
    const QUrl url(uri);
    if (url.isLocalFile()) {
        m_player.openSong(url.toLocalFile());
    } else if (QStringList{"http", "https", "ftp", "icy"}.contains(url.scheme().toLower())) {
        // The address is passed on as it was sent, not as QUrl would write it.
        m_player.openAddress(uri);
    } else {
        return; // not a scheme this player opens
    }
    // With Autostart on, openAddress(), and openSong() for a single song, have already called
    // play(); calling it here too would start the song twice.
    if (!m_player.settings().values().Autostart)
        m_player.play();
}

} // namespace vardeck::app
