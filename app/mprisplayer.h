// org.mpris.MediaPlayer2.Player: playback state, transport, position,
// metadata, volume and modes of the player layer.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace vardeck::app {

class Mpris;
class Player;

class MprisPlayer : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoNext)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPlay)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    explicit MprisPlayer(Mpris& mpris);

    QString playbackStatus() const;
    QString loopStatus() const;
    // "Playlist" turns repeat on, "None" off; "Track" is not a mode of this
    // player and changes nothing.
    void setLoopStatus(const QString& status);
    double rate() const { return 1.0; }
    void setRate(double) {}
    bool shuffle() const;
    void setShuffle(bool on);
    QVariantMap metadata() const;
    // The master level as a fraction: 1.0 is the volume slider at the top.
    double volume() const;
    void setVolume(double volume);
    // Microseconds into the current song, as the decoder last reported.
    qlonglong position() const { return m_position; }
    bool canGoNext() const;
    bool canPlay() const;
    bool canSeek() const;
    bool canControl() const { return true; }

    // The properties that PropertiesChanged reports, as they are now.
    QVariantMap changeableProperties() const;

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    void OpenUri(const QString& uri);

signals:
    void Seeked(qlonglong position);

private:
    // The song's length in microseconds: the decoder's duration, else the
    // analysis's; 0 when unknown (streams).
    qlonglong length() const;
    QDBusObjectPath trackId() const;
    void seekTo(qlonglong position);
    // Sends PropertiesChanged with what changed since the last report.
    void reportChanges();

    Mpris& m_mpris;
    Player& m_player;
    int m_state = 0;
    qlonglong m_position = 0;
    qlonglong m_duration = 0; // from the decoder, microseconds
    int m_track = 0;          // counts the songs made current
    QVariantMap m_reported;
};

} // namespace vardeck::app
