// DecoderFacade: the decoder player component behind one object that starts
// it when it is first needed, keeps the steps that must wait for that start,
// and turns the component's events into Qt signals.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "audio/startedplayer.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Txaudiomitspectrum;

namespace vardeck::app {

class DecoderFacade : public QObject {
    Q_OBJECT

public:
    explicit DecoderFacade(QObject* parent = nullptr);
    ~DecoderFacade() override;

    // The component itself (created with the facade; its library is loaded
    // by start()). For the windows that show what it reports.
    Txaudiomitspectrum& component() { return *m_component; }

    // True once start() ran (whether or not the library could be loaded).
    bool isStarted() const { return m_started; }

    // Loads and starts the library and asks for its output modules, then
    // runs the steps that waited for the start, in the order they came. Does
    // nothing when it already ran. A failed start is reported by
    // startFailed() (the program runs on without sound); a failed waiting
    // step is reported the same way, once, after all of them ran.
    void start();

    // Takes over the player that the program entry started with the
    // command-line song (Txaudiomitspectrum::adoptPlayer) and starts as
    // start() does, without a player of its own. False, with `started`
    // dropped and nothing started, when it cannot be adopted (it failed, or
    // the decoder started already): the program then goes the usual way.
    bool adoptHeadStart(std::unique_ptr<TStartedPlayer> started);
    // The song the adopted player plays; empty without one.
    const QString& headStartSong() const { return m_headStartSong; }
    // Until endHeadStartLoad(): whether the adopted player was given what
    // this settings step (or this output override) would send now. The
    // settings load skips those: sent again, an output name would reopen
    // the device under the playing song.
    bool sentByHeadStart(TDecoderStep step, const TDecoderSettings& settings) const;
    bool outputSentByHeadStart(const QString& output) const;
    void endHeadStartLoad();
    // The adopted player's notifications, held since it started, reach the
    // events now (once the song they tell of is shown).
    void releaseHeadStartNotifications();

    // Runs `step` now when the decoder has started, else right after it
    // starts. Steps that need the started decoder but must not start it
    // (the settings load's decoder steps) go here.
    void whenStarted(std::function<void()> step);

    // The descriptions of the output devices the library reported (those
    // whose name begins with "/dev" in any case), in the order reported.
    const QStringList& outputDevices() const { return m_outputDevices; }

    // Commands. Each starts the decoder first when it has not started yet;
    // each raises EXaudioException when the library cannot be loaded.
    void inputOpen(const QString& name);
    void play();
    void pause();
    void stop();
    void outputClose();
    void inputSeek(int offset, int range);
    void outputModuleRegister(const QString& name);
    void setEnvironmentInteger(const QString& name, int value);
    void loadfft(int value);

signals:
    // The decoder started: what the windows do with a started decoder
    // (output module, window handle) runs now, before the waiting steps.
    void started();
    // A start or a waiting step failed with this text.
    void startFailed(const QString& message);
    // One more output device was reported; outputDevices() holds it already.
    void outputDeviceFound(const QString& description);

    // The component's notifications, on the user-interface thread.
    void playerState(int state);
    void inputState(int state);
    void inputPosition(quint32 offset, quint32 range);
    void inputTimecode(quint8 hours, quint8 minutes, quint8 seconds, quint8 fractions);
    void streamDuration(quint32 duration);
    void streamParameters(quint32 frequency, qint16 bitrate, quint8 channels);
    // A stream's ICY title ("StreamTitle") changed.
    void streamTitle(const QString& title);
    // Why the library could not do what it was asked: the text of an error
    // notification.
    void failed(const QString& reason);
    // Play was refused, for this reason (often one that failed() told in
    // more words just before).
    void playRefused(const QString& reason);

private:
    Txaudiomitspectrum* m_component = nullptr;
    bool m_started = false;
    QStringList m_outputDevices;
    std::vector<std::function<void()>> m_waiting;
    QString m_headStartSong;
    std::optional<TDecoderSettings> m_headStartSettings;
    QString m_headStartOutput;
};

} // namespace vardeck::app
