// The decoder component started on demand, its waiting steps and events.
#include "app/decoderfacade.h"

#include "app/filenames.h"
#include "audio/xaudiomitspectrum.h"

#include <exception>
#include <utility>

namespace vardeck::app {

// Creates the component and connects its callbacks, but loads nothing. The callbacks are in place
// before start() can run, so what the library reports during Init() or OutputModulesList() already
// reaches the signals.
DecoderFacade::DecoderFacade(QObject* parent)
    : QObject(parent), m_component(new Txaudiomitspectrum(this)) {
    Txaudiomitspectrum& c = *m_component;
    c.OnNotifyPlayerState = [this](Txaudiomitspectrum*, int state) { emit playerState(state); };
    c.OnNotifyInputState = [this](Txaudiomitspectrum*, int state) { emit inputState(state); };
    c.OnNotifyInputPosition = [this](Txaudiomitspectrum*, quint32 offset, quint32 range) {
        emit inputPosition(offset, range);
    };
    c.OnNotifyInputTimecode = [this](Txaudiomitspectrum*, quint8 h, quint8 m, quint8 s, quint8 f) {
        emit inputTimecode(h, m, s, f);
    };
    c.OnNotifyStreamDuration = [this](Txaudiomitspectrum*, quint32 duration) {
        emit streamDuration(duration);
    };
    c.OnNotifyStreamParameters = [this](Txaudiomitspectrum*, quint32 frequency, qint16 bitrate,
                                        quint8 channels) {
        emit streamParameters(frequency, bitrate, channels);
    };
    c.OnNotifyOutputDeviceInfo = [this](Txaudiomitspectrum*, quint8, quint8, quint8,
                                        const QString& name, const QString& description) {
        // Keeps devices such as "/dev/dsp" and skips names without that beginning; the first four
        // characters are upper-cased for the comparison.
        if (!name.left(4).toUpper().startsWith(QLatin1String("/DEV")))
            return;
        m_outputDevices.append(description);
        emit outputDeviceFound(description);
    };
    c.OnNotifyStreamProperties = [this](Txaudiomitspectrum*, quint32 count,
                                        const XA_Property* properties) {
        // `properties` may be null even with a count, hence the test in the loop condition. The
        // type is checked before value.string is read, and the name must be "StreamTitle" in
        // exactly this case.
        for (quint32 i = 0; properties && i < count; ++i) {
            const XA_Property& property = properties[i];
            if (property.type == XA_PROPERTY_TYPE_STRING && property.name &&
                property.value.string && qstrcmp(property.name, "StreamTitle") == 0)
                emit streamTitle(QString::fromUtf8(property.value.string));
        }
    };
    c.OnNotifyError = [this](Txaudiomitspectrum* sender, quint8, qint16 code,
                             const QString& message) {
        // A notification without text still gets a reason, looked up from its code.
        emit failed(message.isEmpty() ? sender->ErrorString(code) : message);
    };
    // Other refusals (a seek in a stream, a rewind with nothing open) are
    // routine; a refused Play is why nothing sounds.
    c.OnNotifyNack = [this](Txaudiomitspectrum* sender, quint8 command, qint16 code) {
        if (command == XA_MSG_COMMAND_PLAY)
            emit playRefused(sender->ErrorString(code));
    };
}

DecoderFacade::~DecoderFacade() = default;

void DecoderFacade::start() {
    if (m_started)
        return;
    // Set before anything else runs: slots and waiting steps may call play() or other commands,
    // whose own start() must then return at once. It also stays set after a failure, so later
    // commands do not try to load the library again.
    m_started = true;
    try {
        m_component->Init();
        m_component->OutputModulesList();
    } catch (const std::exception& error) {
        emit startFailed(QString::fromLocal8Bit(error.what()));
    }
    // Sent after a failed start too, so slots cannot take it as proof that the library is loaded.
    emit started();
    QString firstError;
    // The list is moved out before the loop, leaving m_waiting empty, so the steps run once and
    // are then released. A step that throws does not keep the later ones from running; only the
    // first error is reported.
    for (const auto& step : std::exchange(m_waiting, {})) {
        try {
            step();
        } catch (const std::exception& error) {
            if (firstError.isEmpty())
                firstError = QString::fromLocal8Bit(error.what());
        }
    }
    if (!firstError.isEmpty())
        emit startFailed(firstError);
}

bool DecoderFacade::adoptHeadStart(std::unique_ptr<TStartedPlayer> started) {
    if (m_started || !started)
        return false;
    // The three values are copied now because `started` is given away below and cannot be asked
    // afterwards.
    const QString song = fileNameText(started->song());
    const TDecoderSettings settings = started->settings();
    const QString output = fileNameText(started->outputOverride());
    if (!m_component->adoptPlayer(std::move(started)))
        return false;
    // Must be stored before start(), whose slots and waiting steps may already ask
    // sentByHeadStart() or outputSentByHeadStart() what they can skip.
    m_headStartSong = song;
    m_headStartSettings = settings;
    m_headStartOutput = output;
    start();
    return true;
}

// The optional settings also serve as the mark that a head start is being loaded: without them
// this and outputSentByHeadStart() answer false, so everything is sent.
bool DecoderFacade::sentByHeadStart(TDecoderStep step, const TDecoderSettings& settings) const {
    return m_headStartSettings && sameDecoderStep(step, settings, *m_headStartSettings);
}

bool DecoderFacade::outputSentByHeadStart(const QString& output) const {
    return m_headStartSettings && output == m_headStartOutput;
}

// Clears only the settings, which is enough to turn both questions to false; headStartSong() keeps
// its value.
void DecoderFacade::endHeadStartLoad() {
    m_headStartSettings.reset();
}

void DecoderFacade::releaseHeadStartNotifications() {
    m_component->releaseStartedNotifications();
}

// A step run at once throws to the caller, while one that had to wait has its exception caught in
// start() and reported by startFailed().
void DecoderFacade::whenStarted(std::function<void()> step) {
    if (m_started)
        step();
    else
        m_waiting.push_back(std::move(step));
}

// This and the commands below call start() first, which only tests a flag once the decoder has
// started. A failed load is reported there by signal, so the component is still called afterwards
// and can raise its own error.
void DecoderFacade::inputOpen(const QString& name) {
    start();
    m_component->InputOpen(name);
}

void DecoderFacade::play() {
    start();
    m_component->Play();
}

void DecoderFacade::pause() {
    start();
    m_component->Pause();
}

void DecoderFacade::stop() {
    start();
    m_component->Stop();
}

void DecoderFacade::outputClose() {
    start();
    m_component->OutputClose();
}

void DecoderFacade::inputSeek(int offset, int range) {
    start();
    m_component->InputSeek(offset, range);
}

void DecoderFacade::outputModuleRegister(const QString& name) {
    start();
    m_component->OutputModuleRegister(name);
}

void DecoderFacade::setEnvironmentInteger(const QString& name, int value) {
    start();
    m_component->SetPlayerEnvironmentInteger(name, value);
}

void DecoderFacade::loadfft(int value) {
    // The spectrum analyser follows the player states; without a started
    // decoder there is nothing to analyse.
    if (m_started)
        m_component->loadfft(value);
}

} // namespace vardeck::app
